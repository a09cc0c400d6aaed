#pragma once
// Registers the skin screens' component types so templates can place them.

namespace engine {
class ComponentRegistry;
}

namespace game::skins {
void RegisterSkinsComponents(engine::ComponentRegistry& registry);
}
