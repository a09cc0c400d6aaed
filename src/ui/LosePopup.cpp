#include "ui/LosePopup.h"

#include "engine/canvas/Button.h"
#include "engine/core/World.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "ui/ResultFlow.h"

namespace game {

namespace {
eModeGame CurrentMode() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->currentModeGame : eModeGame::None;
}
}  // namespace

void LosePopup::Awake() {
  BaseUIMenu::Awake();
  if (engine::Button* b = skipBtn.Get())
    b->onClick.AddListener([this] { PressedSkipBtn(); }, *this);
  for (auto* replay : {continueBtn.Get(), nothankBtn.Get()})
    if (replay) replay->onClick.AddListener([this] { PressedReplayBtn(); }, *this);
  if (engine::Button* b = homeBtn.Get())
    b->onClick.AddListener([this] { PressedHomeBtn(); }, *this);
  ResultFlow::CloseOnLoadLevel(*this);
}

void LosePopup::Init(const Params& params) {
  BaseUIMenu::Init(params);
  if (engine::Button* b = homeBtn.Get()) b->gameObject().SetActive(false);
  if (engine::Button* b = nothankBtn.Get()) b->gameObject().SetActive(false);
  Invoke("EndPanel", 3.0f, [this] {
    if (engine::Button* b = homeBtn.Get()) b->gameObject().SetActive(ResultFlow::ShowHomeButton());
    if (engine::Button* b = nothankBtn.Get()) b->gameObject().SetActive(true);
  });
}

void LosePopup::PressedSkipBtn() {
  API* api = API::Instance();
  if (!api) return;
  engine::Ref<LosePopup> self(this);
  api->ShowReward(
      [self](bool success) {
        if (!self || !success) return;
        eModeGame mode = CurrentMode();
        ResultFlow::SkipCampaignEntry(mode);
        ResultFlow::AdvanceModeCounter(mode);
        ResultFlow::MoveOn();
      },
      AnalyticID::RewardPlaceID::SkipLevel);
}

void LosePopup::PressedReplayBtn() {
  API* api = API::Instance();
  engine::Ref<LosePopup> self(this);
  auto replay = [self](bool) {
    LosePopup* popup = self.Get();
    if (popup && ResultFlow::HoldsKeyChest()) {
      ResultFlow::OpenKeyChest(*popup, true, [] {
        if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToIngame, false);
      });
      return;
    }
    if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToIngame, false);
  };
  if (api)
    api->ShowFull(replay, AnalyticID::InterPlaceID::Replay);
  else
    replay(false);
}

void LosePopup::PressedHomeBtn() { ResultFlow::GoHome(); }

}  // namespace game
