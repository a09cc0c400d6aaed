#include "ui/WinPopup.h"

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/World.h"
#include "rewards/UserInfoPanel.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/GameManager.h"
#include "shell/RemoteConfigStore.h"
#include "shell/UserConfig.h"
#include "shell/Vibration.h"
#include "ui/ResultFlow.h"

namespace game {

namespace tw = engine::tween;

int WinPopup::MultiplierAt(float needleX) {
  float d = std::fabs(needleX);
  if (d > 250 && d <= 400) return 2;
  if (d > 100 && d <= 250) return 3;
  return 5;
}

void WinPopup::Awake() {
  BaseUIMenu::Awake();
  if (engine::Button* b = nothankBtn.Get())
    b->onClick.AddListener(
        [this] {
          AddGold();
          PressedNextBtn();
        },
        *this);
  if (engine::Button* b = adsBtn.Get())
    b->onClick.AddListener([this] { PressedCoinAdsBtn(); }, *this);
  if (engine::Button* b = homeButton.Get())
    b->onClick.AddListener([this] { PressedHomeBtn(); }, *this);
  if (engine::Button* b = mapBtn.Get()) b->onClick.AddListener([this] { OpenMapBtn(); }, *this);
  // The next level's load closes the popup.
  ResultFlow::CloseOnLoadLevel(*this);
}

void WinPopup::Init(const Params& params) {
  BaseUIMenu::Init(params);
  UserConfig& user = UserConfig::Instance();
  GameManager* gm = GameManager::Instance();
  bool racing = gm && gm->currentModeGame == eModeGame::Racing;

  if (engine::GameObject* h = homeBtn.Get()) h->SetActive(false);
  if (engine::Button* b = nothankBtn.Get()) b->gameObject().SetActive(false);

  // Skin progress: one quarter of the bar per win.
  int progress = user.SkinProgress();
  if (engine::Image* img = progressImg.Get()) img->SetFillAmount(progress * 0.25f);
  if (engine::Text* t = progressTxt.Get())
    t->SetText(std::to_string(static_cast<int>(progress * 25)) + "%");
  user.SetSkinProgress(progress + 1);

  user.ClearAllItemCollected();

  if (gm) {
    if (!racing) gm->coinCollect += kWinBonusCoins;
    coinEarn = gm->coinCollect;
  }
  if (engine::Text* t = coinTxt.Get()) t->SetText("+" + std::to_string(coinEarn));
  if (engine::Text* t = diamondTxt.Get())
    t->SetText("+" + std::to_string((gm ? gm->diamondCollected : 0) + 1));
  if (gm) gm->diamondCollected = 0;

  if (engine::RectTransform* needle = hand.Get()) {
    tw::Kill(needle->transform());
    engine::Vec2 p = needle->transform().localPosition();
    needle->transform().SetLocalPosition({-sizeSliderAds / 2, p.y});
    tw::LocalMoveX(needle->transform(), sizeSliderAds / 2, 1.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  Update();

  if (user.LevelPlay() >= UserConfig::maxLevelPlay) {
    if (engine::Button* b = nothankBtn.Get()) b->interactable = false;
    if (engine::Text* t = nothankTxt.Get()) t->SetText("Coming Soon");
  }

  Invoke("EndPanel", 3.0f, [this] {
    if (engine::Button* b = nothankBtn.Get()) b->gameObject().SetActive(true);
    if (engine::GameObject* h = homeBtn.Get()) h->SetActive(ResultFlow::ShowHomeButton());
  });
}

void WinPopup::Update() {
  BaseUIMenu::Update();
  float x = hand ? hand->transform().localPosition().x : 0;
  coinEarnAds = coinEarn * MultiplierAt(x);
  if (engine::Text* t = coinAdsTxt.Get()) t->SetText("+" + std::to_string(coinEarnAds));
}

void WinPopup::AddGold() {
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
  UserInfoPanel::AddGoldTo(world(), coinEarn, coinTf.Get());
  UserInfoPanel::AddDiamondTo(world(), 1, diamondTf.Get());
}

namespace {
void StopNeedle(engine::RectTransform* needle) {
  if (needle) engine::tween::Kill(needle->transform());
}
}  // namespace

void WinPopup::PressedNextBtn() {
  StopNeedle(hand.Get());
  if (ResultFlow::HoldsKeyChest()) {
    ResultFlow::OpenKeyChest(*this, false, ResultFlow::MoveOn);
    return;
  }
  ResultFlow::MoveOn();
}

void WinPopup::PressedCoinAdsBtn() {
  API* api = API::Instance();
  if (!api) return;
  engine::Ref<WinPopup> self(this);
  api->ShowReward(
      [self](bool success) {
        WinPopup* popup = self.Get();
        if (!popup || !success) return;
        UserInfoPanel::Open(popup->world(), UserInfoPanel::kBoth);
        UserInfoPanel::AddGoldTo(popup->world(), popup->coinEarnAds,
                                 popup->coinAdsTxt ? &popup->coinAdsTxt->transform() : nullptr);
        StopNeedle(popup->hand.Get());
        if (ResultFlow::HoldsKeyChest())
          ResultFlow::OpenKeyChest(*popup, false, ResultFlow::MoveOn);
        else
          ResultFlow::MoveOn();
      },
      AnalyticID::RewardPlaceID::GetXCoin);
}

void WinPopup::PressedHomeBtn() {
  StopNeedle(hand.Get());
  if (ResultFlow::HoldsKeyChest()) {
    if (auto* audio = AudioManager::Instance()) audio->PLayMusicHome();
    ResultFlow::OpenKeyChest(*this, false, ResultFlow::GoHome);
    return;
  }
  ResultFlow::GoHome();
}

void WinPopup::OpenMapBtn() {
  if (API* api = API::Instance()) api->HideBanner();
  if (GameManager* gm = GameManager::Instance()) gm->ChangeModeGame(eModeGame::Map);
}

}  // namespace game
