#pragma once
// Game modes; the value is also the index of the scene that hosts the mode (0 is start-up).

#include "engine/core/Reflection.h"

namespace game {

enum class eModeGame { None = 0, Brevik = 1, Tunnelix = 2, PullThePin = 3, Map = 4, Racing = 5 };

inline const engine::EnumNames<eModeGame>& NamesOf(eModeGame) {
  static const engine::EnumNames<eModeGame> names{
      {"None", eModeGame::None},         {"Brevik", eModeGame::Brevik},
      {"Tunnelix", eModeGame::Tunnelix}, {"PullThePin", eModeGame::PullThePin},
      {"Map", eModeGame::Map},           {"Racing", eModeGame::Racing}};
  return names;
}

// Transition kinds handed to TransitionMenu::Fade; they do not change what it does.
enum class eTypeTransition { None = 0, ToHome = 1, ToIngame = 2 };

}  // namespace game
