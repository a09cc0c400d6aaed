#pragma once
// What a prisoner is doing, as far as its animation is concerned.

#include <cstdint>

namespace game::escape {

enum class eTypeMovement : int32_t {
  Grounded = 0,
  Run = 1,
  Swim = 2,
  SwimIdle = 3,
  Flying = 4,
  Falling = 5,
  Climb = 6,
  Sliding = 7,
  Carry = 8,
  ClimbCar = 9,
  Rescue = 10,
  TeleIn = 11,
  TeleOut = 12,
  Jump = 13,
};

}  // namespace game::escape
