#pragma once
// Installs the racing mode into a world: its component types, and how the level loader hands a
// freshly placed racing level to the mode's managers.

#include <optional>
#include <string>

namespace engine {
class World;
class ComponentRegistry;
struct Template;
}  // namespace engine

namespace game::racing {

void InstallRacingMode(engine::World& world);
void RegisterRacingComponents(engine::ComponentRegistry& registry);

// What a racing level's root must name before it is placed: the player's car and the police
// spawn point. Returns the problem ("FILE: JSON path: what is wrong"), or nothing.
std::optional<std::string> CheckLevelTemplate(const engine::Template& level);

}  // namespace game::racing
