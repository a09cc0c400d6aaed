/*
 * Runs the popup after a lost level. Awake binds the buttons, while each Init cancels the previous
 * opening's timers, picks the layout and schedules the delayed steps. ResultFlow::HoldsKeyChest
 * chooses between the normal and key-chest layouts, and is asked again on replay so the chest can
 * open before the level reloads. Skip and replay both continue from ad callbacks that hold a Ref
 * to the popup.
 */
#include "ui/LosePopup.h"

#include "engine/core/World.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"
#include "shell/Vibration.h"
#include "ui/ResultFlow.h"
#include "ui/ScreenHelpers.h"

namespace game {

namespace {
constexpr float kDailyRewardAt = 1.0f, kLoseEndPanelAt = 3.0f, kLoseVibrateAt = 0.2f;
constexpr int kLoseVibrateMs = 15;

// The same level again; its scene reloads.
void Replay() {
  if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToIngame, false);
}
}  // namespace

void LosePopup::Awake() {
  BaseUIMenu::Awake();
  if (engine::Button* b = skipBtn.Get())
    b->onClick.AddListener([this] { PressedSkipBtn(); }, *this);
  // Both buttons mean replay, so they share one handler; an unset reference is skipped.
  for (auto* replay : {continueBtn.Get(), nothankBtn.Get()})
    if (replay) replay->onClick.AddListener([this] { PressedReplayBtn(); }, *this);
  if (engine::Button* b = homeBtn.Get())
    b->onClick.AddListener([this] { PressedHomeBtn(); }, *this);
  ResultFlow::CloseOnLoadLevel(*this);
}

void LosePopup::OnEnable() {
  Invoke("Vibrate", kLoseVibrateAt, [this] { Vibration::Vibrate(world(), kLoseVibrateMs); });
}

void LosePopup::Init(const Params& params) {
  BaseUIMenu::Init(params);
  // Timers are cancelled by name, so a step scheduled by an earlier opening cannot run against the
  // new layout.
  CancelInvoke("EndPanel");
  CancelInvoke("DailyReward");
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("FailGameShow");
  // Both start hidden and are revealed only by EndPanel, so they stay hidden in the key-chest
  // layout, which never schedules it.
  SetActive(homeBtn, false);
  SetActive(nothankBtn, false);
  // A missing config store counts as not being allowed home, so the daily reward step is still
  // scheduled.
  const auto* rc = RemoteConfigStore::Instance();
  if (!rc || !rc->homeConfig.canGoHome)
    Invoke("DailyReward", kDailyRewardAt, [] { ResultFlow::LoseDailyRewardStep(); });
  if (!ResultFlow::HoldsKeyChest()) {
    // Racing offers continue from the start. Other modes offer skip first, and their replay
    // button, nothankBtn, appears with EndPanel.
    bool racing = CurrentMode() == eModeGame::Racing;
    SetActive(continueBtn, racing);
    SetActive(titleSke, racing);
    SetActive(skipBtn, !racing);
    SetActive(title, !racing);
    Invoke("EndPanel", kLoseEndPanelAt, [this] {
      SetActive(homeBtn, ResultFlow::ShowHomeButton());
      if (CurrentMode() != eModeGame::Racing) SetActive(nothankBtn, true);
    });
  } else {
    // The key chest comes first: no skip, a plain retry into it, and the bar with the keys'
    // worth to come.
    SetActive(skipBtn, false);
    SetActive(titleSke, false);
    SetActive(continueBtn, true);
    SetActive(title, true);
    UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
  }
}

void LosePopup::PressedSkipBtn() {
  API* api = API::Instance();
  if (!api) return;
  api->ShowReward(
      [self = engine::Ref<LosePopup>(this)](bool success) {
        // Progress moves on only if the ad reports success and the popup still exists.
        if (!self || !success) return;
        eModeGame mode = CurrentMode();
        ResultFlow::SkipCampaignEntry(mode);
        ResultFlow::AdvanceModeCounter(mode);
        ResultFlow::MoveOn();
      },
      AnalyticID::RewardPlaceID::SkipLevel);
}

void LosePopup::PressedReplayBtn() {
  // The ad's result is ignored, so replay goes ahead either way. If the popup is gone, the chest
  // is passed over and the level reloads directly; otherwise Replay is handed to the chest step.
  auto replay = [self = engine::Ref<LosePopup>(this)](bool) {
    LosePopup* popup = self.Get();
    if (popup && ResultFlow::HoldsKeyChest()) {
      ResultFlow::OpenKeyChest(*popup, true, Replay);
      return;
    }
    Replay();
  };
  if (API* api = API::Instance())
    api->ShowFull(replay, AnalyticID::InterPlaceID::Replay);
  else
    replay(false);
}

void LosePopup::PressedHomeBtn() { ResultFlow::GoHome(); }

}  // namespace game
