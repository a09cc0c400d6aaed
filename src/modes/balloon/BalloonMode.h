#pragma once
// Installs the balloon-flight mode into a world: its component types, the check of a level
// template before it is placed, and the hand-over of a placed level (its room count becomes
// the "LoadLevel" payload).

#include <optional>
#include <string>

namespace engine {
class World;
class ComponentRegistry;
struct Template;
}  // namespace engine

namespace game::balloon {
void RegisterBalloonComponents(engine::ComponentRegistry& registry);
// The problem that keeps a balloon level template from being placed, or nothing.
std::optional<std::string> CheckLevelTemplate(const engine::Template& level);
void InstallBalloonMode(engine::World& world);
}  // namespace game::balloon
