#pragma once
// The wind streaks of an air mover: every kInterval seconds each ray sends a short-lived
// streak along its length, out from the mover or in towards it, so the player sees which
// way the air goes and how far it reaches.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "modes/balloon/ForceRay.h"

namespace engine {
class World;
class Transform;
}  // namespace engine

namespace game::balloon {

struct WindStreaks {
  static constexpr float kInterval = 0.2f;
  static constexpr float kSpeedDivisor = 10.0f;
  static constexpr float kShortest = 0.05f;

  // One streak per ray under `parent`: from the ray's origin to its end when `outwards`,
  // else back from the end to the origin.
  static void Emit(engine::World& world, const std::string& streakTemplate,
                   engine::Transform* parent, const std::vector<engine::Ref<ForceRay>>& rays,
                   bool outwards);
};

}  // namespace game::balloon
