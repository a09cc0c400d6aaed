/*
 * Looks up the world's shared probe sizes, adding them on the first request.
 */
#include "modes/escape/ProbeLengths.h"

#include "engine/core/World.h"

namespace game::escape {

ProbeLengths& ProbeLengths::Of(engine::World& world) {
  if (auto* p = world.Get<ProbeLengths>()) return *p;
  return world.AddSystem<ProbeLengths>();
}

}  // namespace game::escape
