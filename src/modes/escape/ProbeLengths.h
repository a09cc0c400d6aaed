#pragma once
// The sizes every prisoner probe of a world shares: the reach of the prisoner-ahead rays and
// the radius and reach of the obstacle circles. Each prisoner sets the reaches to half its
// width when it starts, and a raycast probe adds the ray reach to its offset when it is
// created, so the values are restored at every level start: a level plays the same whichever
// level ran before it in the same world.

#include "engine/core/Subsystem.h"

namespace engine {
class World;
}

namespace game::escape {

struct ProbeLengths : engine::Subsystem {
  static constexpr float kRaycastLength = 0.525f;
  static constexpr float kCircleRadius = 0.525f;
  static constexpr float kCircleLength = 0.1f;

  float raycastLength = kRaycastLength;
  float circleRadius = kCircleRadius;
  float circleLength = kCircleLength;

  static ProbeLengths& Of(engine::World& world);
  void ResetForLevel() { *this = ProbeLengths{}; }
};

}  // namespace game::escape
