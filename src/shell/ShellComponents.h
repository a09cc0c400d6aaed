#pragma once
// Registers the shell's component types so scene templates can place them.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterShellComponents(engine::ComponentRegistry& registry);
}
