#pragma once
// State shared by every treasure chest of a level, one per world. The chest itself is a level
// object; the hero's coin-bag step only reads and clears whether a chest has just been opened.

#include "engine/core/WorldSingleton.h"

namespace game::pinpull {

struct ChestIngamePinPullController : engine::WorldService<ChestIngamePinPullController> {
  // A chest was opened just before the hero's celebration ended: show the chest reward
  // instead of reporting the goal.
  bool justOpen = false;
};

}  // namespace game::pinpull
