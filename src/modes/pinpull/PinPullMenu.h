#pragma once
// The pull-the-pin mode's in-game screen ("MainUI/PinPullMenu"): the shared in-game menu,
// whose reward chest pauses the level while it shows and then checks the level's coin goal,
// and the pin hint ("Tap a pin to pull it"), shown only while a tap can pull a pin and the
// level's tutorial is on, so it never asks for a tap the game would ignore.

#include "ui/IngameMenu.h"

namespace game::pinpull {

class PinPullMenu : public IngameMenu {
 public:
  engine::Ref<engine::GameObject> pinHint;

  void Update() override;
  // Whether the pin hint belongs on screen now.
  static bool PinHintWanted();

  // The close action.
  void Close() { Pop(); }

  void OnChestShown() override;
  void OnChestClosed() override;

  template <class B>
  static void Reflect(B& b) {
    IngameMenu::Reflect(b);
    b.Field("pinHint", &PinPullMenu::pinHint);
  }
};

}  // namespace game::pinpull
