#pragma once
// The simpler home screen: the level to be played ("LEVEL " + LevelPlay), the character in the
// skin in use inside a square frame as tall as the screen, PLAY and the same shortcuts and
// developer panel as HomeMenu, without the progress board and badges.

#include "engine/canvas/RectTransform.h"
#include "engine/core/Ref.h"
#include "ui/HomeMenu.h"

namespace game {

class MainMenuVipPro : public HomeMenu {
 public:
  engine::Ref<engine::RectTransform> bgTrans;

  void Init(const Params& params) override;
  // Starts the level at LevelPlay as it is stored ("Coming Soon" past the loaded sequence).
  void Play() override;

  template <class B>
  static void Reflect(B& b) {
    HomeMenu::Reflect(b);
    b.Field("bgTrans", &MainMenuVipPro::bgTrans);
  }
};

}  // namespace game
