#pragma once
// State shared by every treasure chest of a level, one per world. The chests set it when one
// opens; the hero's coin-bag step reads and clears it.

#include "engine/core/WorldSingleton.h"

namespace game::pinpull {

struct ChestState : engine::WorldService<ChestState> {
  // A chest was opened just before the hero's celebration ended: show the chest reward
  // instead of reporting the goal.
  bool justOpen = false;
};

}  // namespace game::pinpull
