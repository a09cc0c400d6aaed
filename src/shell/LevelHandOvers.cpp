/*
 * Finds the world's hand-over registry, adding it on the first request.
 */
#include "shell/LevelHandOvers.h"

#include "engine/core/World.h"

namespace game {

LevelHandOvers& LevelHandOvers::Of(engine::World& world) {
  if (auto* h = world.Get<LevelHandOvers>()) return *h;
  return world.AddSystem<LevelHandOvers>();
}

}  // namespace game
