#pragma once
// The small level bar of pull-the-pin levels: "LEVEL n", replay, pause and skip. Replay is
// ignored while the level is being placed, won or lost; skip moves the pull-the-pin counter and
// the campaign position on but never unlocks a level (unlike the in-game menu's skip).
//
// The mode it sits over answers two questions through the hooks below; without them replay
// always works and skip does nothing (no pull-the-pin flow to skip).
//
// The bar shows only in a developer's play (test mode, or one level played from the command
// line), where the pull-the-pin counter is the number that matters. In the campaign the in-game
// menu's header already names the level and holds replay and skip; a second title with another
// number would only puzzle the player.

#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"

namespace game {

class GameMenu : public engine::Component, public engine::WorldSingleton<GameMenu> {
 public:
  engine::Ref<engine::Text> levelTxt;
  engine::Ref<engine::Button> replayButton;
  engine::Ref<engine::Button> pauseButton;
  engine::Ref<engine::Button> skipLevelButton;
  engine::Ref<engine::GameObject> bar;  // what shows; hidden outside a developer's play

  // True while the pull-the-pin flow waits for its level, has won or has lost.
  std::function<bool()> levelSettled;
  // True while a pull-the-pin manager exists.
  std::function<bool()> flowRunning;

  void Start() override;
  // "LEVEL " + LevelPullThePin, every button enabled (at start and on ResetGameMenu).
  void Reset();
  void Replay();
  void Pause() {}
  void Skip();
  // Test mode or a command-line level play.
  static bool DeveloperPlay();

  template <class B>
  static void Reflect(B& b) {
    b.Field("levelTxt", &GameMenu::levelTxt);
    b.Field("replayButton", &GameMenu::replayButton);
    b.Field("pauseButton", &GameMenu::pauseButton);
    b.Field("skipLevelButton", &GameMenu::skipLevelButton);
    b.Field("bar", &GameMenu::bar);
  }
};

}  // namespace game
