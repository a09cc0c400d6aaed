#pragma once
// The popup after a lost level: skip it behind a rewarded ad, replay it, or go home; with
// three keys held it leads to the key chest instead. Opened as "Popups/LosePopup" with no
// parameters.

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/BaseUIMenu.h"

namespace game {

class LosePopup : public BaseUIMenu {
 public:
  static constexpr const char* kIdentifier = "Popups/LosePopup";

  engine::Ref<engine::Button> skipBtn;       // PressedSkipBtn
  engine::Ref<engine::Button> continueBtn;   // PressedReplayBtn
  engine::Ref<engine::Button> nothankBtn;    // PressedReplayBtn
  engine::Ref<engine::Button> homeBtn;       // PressedHomeBtn
  engine::Ref<engine::GameObject> title;     // the static title
  engine::Ref<engine::GameObject> titleSke;  // the animated title (racing)

  void Awake() override;
  void OnEnable() override;
  void Init(const Params& params) override;

  void PressedSkipBtn();
  void PressedReplayBtn();
  void PressedHomeBtn();

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("skipBtn", &LosePopup::skipBtn);
    b.Field("continueBtn", &LosePopup::continueBtn);
    b.Field("nothankBtn", &LosePopup::nothankBtn);
    b.Field("homeBtn", &LosePopup::homeBtn);
    b.Field("title", &LosePopup::title);
    b.Field("titleSke", &LosePopup::titleSke);
  }
};

}  // namespace game
