/*
 * Counts down in a routine that ends in GiveUp unless a button stops it first. currentTime is the
 * live count and startTime_ the full one, so an ad that was not watched resumes from the seconds
 * left, while a new opening starts from the top.
 */
#include "modes/balloon/RevivePopup.h"

#include <string>

#include "engine/core/World.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BrevikManager.h"
#include "shell/API.h"
#include "shell/AnalyticID.h"
#include "shell/TransitionMenu.h"

namespace game::balloon {

void RevivePopup::Awake() {
  BaseUIMenu::Awake();
  // Saved here because the countdown lowers currentTime itself; Init restores it from this copy.
  startTime_ = currentTime;
  if (auto* b = reviveBtn.Get()) b->onClick.AddListener([this] { PressedReviveBtn(); }, *this);
  if (auto* b = nothankBtn.Get()) b->onClick.AddListener([this] { PressedNoThank(); }, *this);
}

void RevivePopup::Init(const Params& params) {
  BaseUIMenu::Init(params);
  // A popup kept from an earlier opening starts full again.
  currentTime = startTime_;
  if (auto* o = nothankObj.Get()) o->SetActive(false);
  StartRoutine("ShowNoThanks", ShowNoThanks());
  // The countdown starts with the popup's opening.
  CountDown();
}

engine::Routine RevivePopup::ShowNoThanks() {
  co_await engine::Wait::RealSeconds(kNoThanksAfter);
  if (auto* o = nothankObj.Get()) o->SetActive(true);
}

void RevivePopup::ShowTime() {
  if (auto* t = timeTxt.Get()) t->SetText(std::to_string(currentTime));
  // With 3 of 5 seconds left the ring is 0.6 full; a start of 0 gives an empty ring instead of a
  // division by zero.
  if (auto* ring = timeRing.Get())
    ring->SetFillAmount(startTime_ > 0 ? float(currentTime) / float(startTime_) : 0);
}

void RevivePopup::CountDown() {
  // Stopping first keeps two countdowns from lowering currentTime together.
  StopRoutine("CountDown");
  StartRoutine("CountDown", CountDownRoutine());
}

engine::Routine RevivePopup::CountDownRoutine() {
  // Fixed before the loop, since currentTime falls inside it and comparing against it would end
  // the count early.
  int steps = currentTime;
  ShowTime();
  for (int i = 0; i < steps; ++i) {
    co_await engine::Wait::Seconds(1);
    PlaySound("CountTime");
    // Tested before the decrement: from 5, this is the third tick, as the display goes from 3 to
    // 2.
    if (currentTime == 3)
      if (auto* o = nothankObj.Get()) o->SetActive(true);
    --currentTime;
    ShowTime();
  }
  GiveUp();
}

void RevivePopup::GiveUp() {
  if (auto* camera = CameraManager::Instance()) camera->idRoomCurrent = 0;
  if (auto* manager = BrevikManager::Instance()) manager->LoseGame(true);
  Pop();
}

void RevivePopup::PressedReviveBtn() {
  // Stopped before the ad, so the time cannot run out and give up while it plays.
  StopRoutine("CountDown");
  API* api = API::Instance();
  if (!api) return CountDown();
  // The callback may come after the popup is gone, so it holds a reference it can check.
  engine::Ref<RevivePopup> self(this);
  api->ShowReward(
      [self](bool watched) {
        RevivePopup* popup = self.Get();
        if (!popup) return;
        if (!watched) return popup->CountDown();
        popup->Pop();
        if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToIngame, false);
      },
      AnalyticID::RewardPlaceID::Revive);
}

void RevivePopup::PressedNoThank() {
  StopRoutine("CountDown");
  GiveUp();
}

}  // namespace game::balloon
