#pragma once
// Installs the prison-escape mode into a world: its component types, and how the level loader
// hands a freshly placed level to the scene camera.

namespace engine {
class World;
class ComponentRegistry;
}  // namespace engine

namespace game::escape {
void RegisterEscapeComponents(engine::ComponentRegistry& registry);
void InstallEscapeMode(engine::World& world);
}  // namespace game::escape
