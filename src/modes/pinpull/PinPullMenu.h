#pragma once
// The pull-the-pin mode's in-game screen ("MainUI/PinPullMenu"): the shared in-game menu,
// whose reward chest pauses the level while it shows and then checks the level's coin goal.

#include "ui/IngameMenu.h"

namespace game::pinpull {

class PinPullMenu : public IngameMenu {
 public:
  // The close action.
  void Close() { Pop(); }

  void OnChestShown() override;
  void OnChestClosed() override;

  template <class B>
  static void Reflect(B& b) {
    IngameMenu::Reflect(b);
  }
};

}  // namespace game::pinpull
