#pragma once
// The pull-the-pin mode's own screen, opened when the game-play scene starts.

#include "shell/BaseUIMenu.h"

namespace game::pinpull {

class PinPullMenu : public BaseUIMenu {
 public:
  void Init(const Params& params) override { BaseUIMenu::Init(params); }
  // The close action.
  void Close() { Pop(); }

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
  }
};

}  // namespace game::pinpull
