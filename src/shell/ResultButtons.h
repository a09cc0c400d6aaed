#pragma once
// The buttons of a level's result popup until the full win, lose and lottery popups take over:
// Next moves on to the next campaign entry, Retry plays the level again, Skip (after a
// rewarded ad) passes the level. Each follows the campaign's progress rules, so no button
// leaves the player on a finished level. It also plays the result's sting when the popup shows.

#include "engine/canvas/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game {

enum class eResultKind { Win, Lose, Lottery };

inline const engine::EnumNames<eResultKind>& NamesOf(eResultKind) {
  static const engine::EnumNames<eResultKind> n{
      {"Win", eResultKind::Win}, {"Lose", eResultKind::Lose}, {"Lottery", eResultKind::Lottery}};
  return n;
}

class ResultButtons : public engine::Component {
 public:
  eResultKind kind = eResultKind::Win;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> retryButton;
  engine::Ref<engine::Button> skipButton;

  void Start() override;
  void OnEnable() override;

  // The handlers (public for tests and scripted play).
  void PressedNextBtn();
  void PressedReplayBtn();
  void PressedSkipBtn();

  template <class B>
  static void Reflect(B& b) {
    b.Field("kind", &ResultButtons::kind);
    b.Field("nextButton", &ResultButtons::nextButton);
    b.Field("retryButton", &ResultButtons::retryButton);
    b.Field("skipButton", &ResultButtons::skipButton);
  }

 private:
  void Close();
  bool busy_ = false;  // a press is waiting for its ad: further presses are ignored
};

}  // namespace game
