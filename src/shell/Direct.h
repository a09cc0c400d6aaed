#pragma once
// The four ways an authored object faces or turns (a fan, a laser, a street corner's exits),
// with the names templates use. Shared so every mode and the city read the same words.

#include "engine/core/Reflection.h"

namespace game {

enum class Direct { left = 0, right = 1, top = 2, down = 3 };

inline const engine::EnumNames<Direct>& NamesOf(Direct) {
  static const engine::EnumNames<Direct> n{{"left", Direct::left},
                                           {"right", Direct::right},
                                           {"top", Direct::top},
                                           {"down", Direct::down}};
  return n;
}

}  // namespace game
