#pragma once
// Travel directions of the prison-escape mode: the way prisoners run, how direction triggers
// turn them and which way a probe looks.

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace game::escape {

enum class eDirection : int32_t { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };

inline const engine::EnumNames<eDirection>& NamesOf(eDirection) {
  static const engine::EnumNames<eDirection> names{{"None", eDirection::None},
                                                   {"Right", eDirection::Right},
                                                   {"Left", eDirection::Left},
                                                   {"Up", eDirection::Up},
                                                   {"Down", eDirection::Down}};
  return names;
}

// The unit vector of a direction; None gives zero.
inline engine::Vec2 DirectionVector(eDirection d) {
  switch (d) {
    case eDirection::Right:
      return {1, 0};
    case eDirection::Left:
      return {-1, 0};
    case eDirection::Up:
      return {0, 1};
    case eDirection::Down:
      return {0, -1};
    case eDirection::None:
      break;
  }
  return {0, 0};
}

}  // namespace game::escape
