/*
 * Turns a press on a result button into the campaign's next step: fade into the same level, fade
 * into a new one, or open the win popup after the lottery. Each handler drops out while busy_ is
 * set, and where an ad comes first the fade waits in the ad's callback. OnEnable clears busy_, so
 * a popup shown again takes presses again.
 */
#include "shell/ResultButtons.h"

#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/BaseUIMenu.h"
#include "shell/CampaignProgress.h"
#include "shell/CanvasManager.h"
#include "shell/LoadLevel.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"

namespace game {

namespace {
void MoveOn(bool newLevel) {
  if (auto* menu = TransitionMenu::Instance()) menu->Fade(eTypeTransition::ToIngame, newLevel);
}
}  // namespace

void ResultButtons::Start() {
  auto bind = [this](engine::Ref<engine::Button>& ref, void (ResultButtons::*handler)()) {
    // An unset button is skipped, so a popup may carry just some of the three.
    if (auto* b = ref.Get()) b->onClick.AddListener([this, handler] { (this->*handler)(); }, *this);
  };
  bind(nextButton, &ResultButtons::PressedNextBtn);
  bind(retryButton, &ResultButtons::PressedReplayBtn);
  bind(skipButton, &ResultButtons::PressedSkipBtn);
}

void ResultButtons::OnEnable() {
  busy_ = false;
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (kind == eResultKind::Win) audio->Shot("WinGameShow", 1, 0);
  if (kind == eResultKind::Lose) audio->Shot("FailGameShow", 1, 0);
}

void ResultButtons::Close() {
  if (auto* menu = GetComponent<BaseUIMenu>()) menu->Pop();
}

void ResultButtons::PressedNextBtn() {
  if (busy_) return;
  auto& user = UserConfig::Instance();
  if (kind == eResultKind::Lottery) {
    // The lottery hands over to the win popup with the values the mode gave it.
    Close();
    if (auto* canvas = CanvasManager::Instance())
      canvas->Init(canvas->folder(), "Popups/WinPopup",
                   {user.LevelPlay() < user.BestLevelPlay(), false});
    return;
  }
  user.ClearAllItemCollected();
  auto* config = RemoteConfigStore::Instance();
  auto* api = API::Instance();
  // With levelStartInter at 5, LevelPlay() 4 moves on at once, while 5 or more shows the ad first.
  if (api && config && user.LevelPlay() >= config->gameConfig.levelStartInter) {
    busy_ = true;
    api->ShowFull([](bool) { MoveOn(true); }, AnalyticID::InterPlaceID::NextGame);
    return;
  }
  MoveOn(true);
}

void ResultButtons::PressedReplayBtn() {
  if (busy_) return;
  if (auto* api = API::Instance()) {
    busy_ = true;
    api->ShowFull([](bool) { MoveOn(false); }, AnalyticID::InterPlaceID::Replay);
    return;
  }
  MoveOn(false);
}

void ResultButtons::PressedSkipBtn() {
  if (busy_) return;
  // The popup may be gone when the ad ends, so the callback holds a Ref and tests it; an earned
  // skip goes ahead either way.
  engine::Ref<ResultButtons> self(this);
  auto skip = [self](bool earned) {
    if (auto* s = self.Get()) s->busy_ = false;
    if (!earned) return;  // a video not watched to the end skips nothing
    auto choice = LoadLevel::ChooseLevel(nullptr);
    int mode = choice ? choice->mode : 0;
    bool insertedRace = choice && choice->mode != choice->entry.mode;
    CampaignProgress::Skip(UserConfig::Instance(), static_cast<eModeGame>(mode), insertedRace);
    MoveOn(true);
  };
  if (auto* api = API::Instance()) {
    // Set before the call, because the callback clears it: a callback run at once would otherwise
    // leave it stuck at true.
    busy_ = true;
    api->ShowReward(skip, AnalyticID::RewardPlaceID::SkipLevel);
    return;
  }
  skip(true);
}

}  // namespace game
