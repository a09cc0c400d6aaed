#pragma once
// A routine that runs `fn` after `seconds` of real time. The reward screens time their reveals
// and closings in real time, so a slowed world under a popup does not slow the popup.

#include <functional>

#include "engine/core/Routine.h"

namespace game::rewards {

inline engine::Routine AfterRealSeconds(float seconds, std::function<void()> fn) {
  co_await engine::Wait::RealSeconds(seconds);
  fn();
}

}  // namespace game::rewards
