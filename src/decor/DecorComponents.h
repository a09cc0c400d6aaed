#pragma once
// Registers the city map's component types so its scene and screen can place them.

namespace engine {
class ComponentRegistry;
}

namespace game::decor {
void RegisterDecorComponents(engine::ComponentRegistry& registry);
}
