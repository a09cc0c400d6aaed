#include "ui/WinPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/GameManager.h"
#include "shell/RemoteConfigStore.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"
#include "shell/Vibration.h"
#include "ui/ResultFlow.h"

namespace game {

namespace tw = engine::tween;

namespace {
constexpr float kNeedleSweepSeconds = 1.5f;
constexpr float kVibrateAt = 0.3f, kLaughAt = 1.0f, kEndPanelAt = 3.0f;
constexpr int kVibrateMs = 80;
constexpr float kRaysDegreesPerSecond = 20;

GameManager* Shell() { return GameManager::Instance(); }
void Shot(const char* name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot(name);
}
}  // namespace

int WinPopup::MultiplierAt(float needleX) {
  float d = std::fabs(needleX);
  if (d > 250 && d <= 400) return 2;
  if (d > 100 && d <= 250) return 3;
  return 5;
}

void WinPopup::Awake() {
  BaseUIMenu::Awake();
  // The decline pays the base reward and moves on; going home or to the map declines too,
  // so they pay it first (nothing else does).
  auto bind = [this](engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(fn), *this);
  };
  bind(nothankBtn, [this] {
    AddGold();
    PressedNextBtn();
  });
  bind(adsBtn, [this] { PressedCoinAdsBtn(); });
  bind(homeButton, [this] {
    AddGold();
    PressedHomeBtn();
  });
  bind(mapBtn, [this] {
    AddGold();
    OpenMapBtn();
  });
  ResultFlow::CloseOnLoadLevel(*this);
}

void WinPopup::OnEnable() {
  // The fourth won level (the mode has already moved LevelPlay on) asks for a review.
  if (UserConfig::Instance().LevelPlay() == 5)
    if (API* api = API::Instance()) api->RequestReview();
}

void WinPopup::Init(const Params& params) {
  BaseUIMenu::Init(params);
  UserConfig& user = UserConfig::Instance();
  GameManager* gm = Shell();
  bool racing = gm && gm->currentModeGame == eModeGame::Racing;
  bool busted = racing && !params.GetBool(1, true);
  paid_ = false;
  owed_ = true;

  // 1. The way on shows only after the celebration.
  if (engine::GameObject* h = homeBtn.Get()) h->SetActive(false);
  if (engine::Button* b = nothankBtn.Get()) {
    b->gameObject().SetActive(false);
    b->interactable = true;
  }
  if (engine::Button* b = mapBtn.Get()) b->gameObject().SetActive(false);
  // 2.–3.
  PlayAnimations(busted);
  CancelInvoke();
  engine::Ref<WinPopup> self(this);
  Invoke("Vibrate", kVibrateAt, [this] { Vibration::Vibrate(world(), kVibrateMs); });
  Invoke("Laugh", kLaughAt, [] { Shot("PlayerLaugh"); });
  Invoke("EndPanel", kEndPanelAt, [this] { EndPanel(); });
  Shot("WinGameShow");

  // 4. One quarter of the skin bar per win.
  int progress = user.SkinProgress();
  if (engine::Text* t = progressTxt.Get())
    t->SetText(std::to_string(static_cast<int>(progress * 0.25f * 100)) + "%");
  if (engine::Image* img = progressImg.Get()) img->SetFillAmount(progress * 0.25f);
  StopRoutine("SkinProgress");
  StartRoutine("SkinProgress", SkinProgressAnimation(progress * 25));
  user.SkinProgress.Set(progress + 1);

  // 5.–7. What the level earned: its coins plus the win bonus, and one diamond.
  user.ClearAllItemCollected();
  if (gm && !racing) gm->coinCollect += kWinBonusCoins;
  coinEarn = gm ? gm->coinCollect : (racing ? 0 : kWinBonusCoins);
  if (engine::Text* t = coinTxt.Get()) t->SetText("+" + std::to_string(coinEarn));
  if (engine::Text* t = diamondTxt.Get())
    t->SetText("+" + std::to_string((gm ? gm->diamondCollected : 0) + 1));
  if (gm) gm->diamondCollected = 0;

  // 8. The needle sweeps the multiplier bar back and forth.
  if (engine::RectTransform* needle = hand.Get()) {
    engine::Transform& t = needle->transform();
    tw::Kill(t);
    t.SetLocalPosition({-sizeSliderAds / 2, t.localPosition().y});
    tw::LocalMoveX(t, sizeSliderAds / 2, kNeedleSweepSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  Update();

  // 9. The last level won: nothing to go on to. (LevelPlay has already moved past the level
  // just won, so at maxLevelPlay the last entry is still ahead.)
  if (user.LevelPlay() > UserConfig::maxLevelPlay) {
    if (engine::Button* b = nothankBtn.Get()) b->interactable = false;
    if (engine::Text* t = nothankTxt.Get()) t->SetText("Coming Soon");
  } else if (engine::Text* t = nothankTxt.Get()) {
    t->SetText("No, thanks");
  }
}

void WinPopup::PlayAnimations(bool busted) {
  int index = world().random().Range(0, static_cast<int>(std::max<size_t>(1, animWins.size())));
  if (engine::SkeletonAnimation* hero = characterView.Get()) {
    hero->SetSkin(std::to_string(UserConfig::Instance().CurrentSkinUsing()));
    std::string clip =
        busted ? "Mode_Pull/lose2"
               : (animWins.empty() ? std::string() : animWins[static_cast<size_t>(index)]);
    if (!clip.empty() && hero->HasAnimation(clip)) hero->SetAnimation(0, clip, true);
  }
  if (engine::GameObject* t = titleWin.Get()) t->SetActive(!busted);
  if (engine::GameObject* t = titleBusted.Get()) t->SetActive(busted);
  if (engine::SkeletonAnimation* title = titleSkeleton.Get()) {
    const char* clip = busted ? "busted" : "animation";
    if (title->HasAnimation(clip))
      if (auto entry = title->SetAnimation(0, clip, false)) entry->mixDuration = 0;
  }
}

engine::Routine WinPopup::SkinProgressAnimation(int startPercent) {
  co_await engine::Wait::Seconds(1.5f);
  UserConfig& user = UserConfig::Instance();
  if (engine::Image* img = progressImg.Get()) {
    if (engine::Transform* holder = img->transform().parent()) {
      // A short pulse of the bar: out and back to where it stood.
      engine::Vec2 rest = holder->localScale();
      tw::ScaleX(*holder, -1.1f * rest.x, 0.1f)
          .SetEase(engine::Ease::Linear)
          .SetLoops(2, engine::LoopType::Yoyo);
      tw::ScaleY(*holder, 1.1f * rest.y, 0.1f)
          .SetEase(engine::Ease::Linear)
          .SetLoops(2, engine::LoopType::Yoyo);
    }
    tw::Fill(*img, user.SkinProgress() * 0.25f, 0.2f).SetEase(engine::Ease::Linear);
  }
  float shown = static_cast<float>(startPercent);
  for (int i = 0; i < 10; ++i) {
    co_await engine::Wait::Seconds(0.02f);
    shown += 2.5f;
    if (engine::Text* t = progressTxt.Get())
      t->SetText(std::to_string(static_cast<int>(shown)) + "%");
  }
  if (user.SkinProgress() >= kSkinProgressSteps) {
    user.SkinProgress.Set(0);
    // The skin reward takes over the decline control: it shows it when it is done. Its
    // stand-in shows it when closed.
    engine::Ref<engine::Button> decline = nothankBtn;
    auto showDecline = [decline] {
      if (engine::Button* b = decline.Get()) b->gameObject().SetActive(true);
    };
    auto* canvas = CanvasManager::Instance();
    BaseUIMenu* reward =
        canvas ? canvas->Push(
                     kSkinReward,
                     {engine::Ref<engine::GameObject>(decline ? &decline->gameObject() : nullptr),
                      characterView})
               : nullptr;
    // Without the reward screen nothing would reveal the decline: show it now.
    if (!reward) showDecline();
    ResultFlow::ContinueAfter(reward, showDecline);
  }
}

void WinPopup::EndPanel() {
  engine::Image* bar = progressImg.Get();
  if (!bar || bar->fillAmount() < 1)
    if (engine::Button* b = nothankBtn.Get()) b->gameObject().SetActive(true);
  // Home shows where there is a home to go to, near the campaign's end, or when the decline
  // is disabled (the player must have a way on).
  bool declineDisabled = nothankBtn && !nothankBtn->interactable;
  if (engine::GameObject* h = homeBtn.Get())
    h->SetActive(ResultFlow::ShowHomeButton() || declineDisabled);
  const auto* rc = RemoteConfigStore::Instance();
  if (!rc || !rc->gameConfig.canOpenMap) return;
  if (engine::Button* b = mapBtn.Get())
    b->gameObject().SetActive(UserConfig::Instance().BestLevelPlay() > rc->gameConfig.levelOpenMap);
  const UserConfig& user = UserConfig::Instance();
  int area = 0;
  for (size_t i = 0; i < user.levelUnlockArea.size(); ++i)
    if (user.levelUnlockArea[i] == user.BestLevelPlay()) area = static_cast<int>(i) + 1;
  if (area == 0) return;
  if (auto* canvas = CanvasManager::Instance())
    canvas->Push(kNotice, {std::string("UNLOCK NEW AREA"), 4, 0,
                           std::string("Decor/Area/") + std::to_string(area)});
}

void WinPopup::Update() {
  BaseUIMenu::Update();
  float x = hand ? hand->transform().localPosition().x : 0;
  coinEarnAds = coinEarn * MultiplierAt(x);
  if (engine::Text* t = coinAdsTxt.Get()) t->SetText("+" + std::to_string(coinEarnAds));
  if (engine::GameObject* r = rays.Get())
    r->transform().SetLocalRotation(r->transform().localRotation() +
                                    kRaysDegreesPerSecond * time().unscaledDeltaTime);
}

void WinPopup::AddGold() {
  // Paid once, whichever declining control is pressed (and a second press pays nothing).
  if (paid_) return;
  paid_ = true;
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
  UserInfoPanel::AddGoldTo(world(), coinEarn, coinTf.Get());
  UserInfoPanel::AddDiamondTo(world(), 1, diamondTf.Get());
}

void WinPopup::OnDisable() {
  BaseUIMenu::OnDisable();
  if (!owed_) return;
  owed_ = false;
  if (paid_) return;
  // The currency bar may be going away with the scene: store the reward directly.
  paid_ = true;
  UserConfig& user = UserConfig::Instance();
  auto add = [](int balance, int amount) {
    return static_cast<int>(std::min<int64_t>(int64_t{balance} + amount, INT32_MAX));
  };
  user.Coin.Set(add(user.Coin(), coinEarn));
  user.Diamond.Set(add(user.Diamond(), 1));
}

void WinPopup::StopNeedle() {
  if (engine::RectTransform* needle = hand.Get()) tw::Kill(needle->transform());
}

void WinPopup::PressedNextBtn() {
  auto goOn = [self = engine::Ref<WinPopup>(this)] {
    WinPopup* popup = self.Get();
    if (!popup) return;
    popup->StopNeedle();
    if (ResultFlow::HoldsKeyChest()) {
      ResultFlow::OpenKeyChest(*popup, false, ResultFlow::MoveOn);
      return;
    }
    ResultFlow::MoveOn();
  };
  const auto* rc = RemoteConfigStore::Instance();
  int levelStartInter = rc ? rc->gameConfig.levelStartInter : 3;
  API* api = API::Instance();
  if (UserConfig::Instance().LevelPlay() < levelStartInter || !api) {
    goOn();
    return;
  }
  // Past the interstitial level an ad comes first; the daily reward may come after it.
  api->ShowFull(
      [self = engine::Ref<WinPopup>(this), goOn](bool) {
        WinPopup* popup = self.Get();
        if (!popup) return;
        popup->StopNeedle();
        if (ResultFlow::HoldsKeyChest()) {
          ResultFlow::OpenKeyChest(*popup, false, ResultFlow::MoveOn);
          return;
        }
        const auto* config = RemoteConfigStore::Instance();
        bool canGoHome = config && config->homeConfig.canGoHome;
        if (!canGoHome && ResultFlow::WinDailyRewardDue()) {
          ResultFlow::OpenDailyReward(ResultFlow::MoveOn);
          UserConfig::Instance().IsNewDay = 1;
          return;
        }
        goOn();
      },
      AnalyticID::InterPlaceID::NextGame);
}

void WinPopup::PressedCoinAdsBtn() {
  API* api = API::Instance();
  if (!api) return;
  api->ShowReward(
      [self = engine::Ref<WinPopup>(this)](bool success) {
        WinPopup* popup = self.Get();
        if (!popup || !success) return;
        UserInfoPanel::Open(popup->world(), UserInfoPanel::kBoth);
        engine::Transform* from = popup->coinAdsTxt ? &popup->coinAdsTxt->transform() : nullptr;
        UserInfoPanel::AddGoldTo(popup->world(), popup->coinEarnAds, from);
        popup->paid_ = true;
        popup->StopNeedle();
        if (ResultFlow::HoldsKeyChest())
          ResultFlow::OpenKeyChest(*popup, false, ResultFlow::MoveOn);
        else
          ResultFlow::MoveOn();
      },
      AnalyticID::RewardPlaceID::GetXCoin);
}

void WinPopup::PressedHomeBtn() {
  StopNeedle();
  if (AudioManager* audio = AudioManager::Instance()) audio->PLayMusicHome();
  if (ResultFlow::HoldsKeyChest()) {
    ResultFlow::OpenKeyChest(*this, false, ResultFlow::GoHome);
    return;
  }
  ResultFlow::GoHome();
}

void WinPopup::OpenMapBtn() {
  if (API* api = API::Instance()) api->HideBanner();
  // The city comes on screen (switching the mode alone would leave the player here).
  if (GameManager* gm = Shell()) gm->ChangeAndGoTModeGame(eModeGame::Map);
}

}  // namespace game
