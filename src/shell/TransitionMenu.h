#pragma once
// The one call every "continue" and "home" button ends in: load the scene of the mode of the
// campaign entry the player is on. In the configuration with a separate home (canGoHome), the
// home buttons (kind ToHome) open the home scene instead; without it the home is the in-game
// menu's overlay, which the entry's own scene shows.

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"
#include "shell/eModeGame.h"

namespace game {

class TransitionMenu : public engine::Component, public engine::WorldSingleton<TransitionMenu> {
 public:
  // The new-level flag is accepted for the callers' sake; it does not change what happens.
  void Fade(eTypeTransition kind, bool isNewLevel = false);
  // Whether the game has a home scene of its own (remote configuration's canGoHome).
  static bool HasSeparateHome();
  // What the last Fade was asked for, and how many were (tests and scripted runs read them).
  eTypeTransition lastKind = eTypeTransition::None;
  bool lastNewLevel = false;
  int fadeCount = 0;
  // The scene index Fade would load now, or -1 when the entry cannot be read.
  static int SceneForCurrentEntry();

  template <class B>
  static void Reflect(B&) {}

 private:
};

}  // namespace game
