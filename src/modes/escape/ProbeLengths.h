#pragma once
// The sizes every prisoner probe of a world shares (one per world, ProbeLengths::Instance()): the
// reach of the prisoner-ahead rays and the radius and reach of the obstacle circles. Each prisoner
// sets the reaches to half its width when it starts, and a raycast probe adds the ray reach to its
// offset when it is created, so the values are restored at every level start: a level plays the
// same whichever level ran before it in the same world.

#include "engine/core/WorldSingleton.h"

namespace game::escape {

struct ProbeLengths : engine::WorldService<ProbeLengths> {
  static constexpr float kRaycastLength = 0.525f;
  static constexpr float kCircleRadius = 0.525f;
  static constexpr float kCircleLength = 0.1f;

  float raycastLength = kRaycastLength;
  float circleRadius = kCircleRadius;
  float circleLength = kCircleLength;

  void ResetForLevel() {
    raycastLength = kRaycastLength;
    circleRadius = kCircleRadius;
    circleLength = kCircleLength;
  }
};

}  // namespace game::escape
