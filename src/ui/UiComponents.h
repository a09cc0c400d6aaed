#pragma once
// Registers the shared menus' component types so templates can place them.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterUiComponents(engine::ComponentRegistry& registry);
}
