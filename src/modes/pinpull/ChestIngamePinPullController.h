#pragma once
// State shared by every treasure chest of a level. The chest itself is a level object; the
// hero's coin-bag step only reads and clears whether a chest has just been opened.

namespace game::pinpull {

struct ChestIngamePinPullController {
  // A chest was opened just before the hero's celebration ended: show the chest reward
  // instead of reporting the goal.
  static inline bool justOpen = false;
};

}  // namespace game::pinpull
