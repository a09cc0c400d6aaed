#pragma once
// The offer after a pop above the first room: a countdown ring from `currentTime` seconds,
// a button that revives at the last checkpoint for a rewarded ad, and a "No thanks" that shows
// a little later. Running out or declining ends the level with the lose popup.

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/BaseUIMenu.h"

namespace game::balloon {

class RevivePopup : public BaseUIMenu {
 public:
  static constexpr const char* kIdentifier = "Popups/RevivePopup";
  static constexpr float kNoThanksAfter = 2.0f;

  int currentTime = 5;
  engine::Ref<engine::GameObject> nothankObj;
  engine::Ref<engine::Button> reviveBtn;   // PressedReviveBtn
  engine::Ref<engine::Button> nothankBtn;  // PressedNoThank
  engine::Ref<engine::Text> timeTxt;       // the seconds left
  engine::Ref<engine::Image> timeRing;     // fills down as they go

  void Awake() override;
  void Init(const Params& params) override;
  // (Re)starts the countdown from the seconds left.
  void CountDown();
  void PressedReviveBtn();
  void PressedNoThank();

  bool counting() const { return IsRoutineRunning("CountDown"); }

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("currentTime", &RevivePopup::currentTime);
    b.Field("nothankObj", &RevivePopup::nothankObj);
    b.Field("reviveBtn", &RevivePopup::reviveBtn);
    b.Field("nothankBtn", &RevivePopup::nothankBtn);
    b.Field("timeTxt", &RevivePopup::timeTxt);
    b.Field("timeRing", &RevivePopup::timeRing);
  }

 private:
  engine::Routine CountDownRoutine();
  engine::Routine ShowNoThanks();
  void ShowTime();
  void GiveUp();
  int startTime_ = 0;
};

}  // namespace game::balloon
