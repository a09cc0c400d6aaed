/*
 * Runs the in-level screen from the wait for the first tap to the end of the level, plus a
 * two-stage reward chest. Init and the LoadLevel event both redraw through SetInfoLevel, which
 * also arms activeLevelProgress; Update then waits for a tap outside the UI and calls BeginPlay.
 * homeConfig.canGoHome decides whether the home overlay is used and when the magnet appears. The
 * chest is a chain in which a tween, clip, timer or button starts the next step. Tween, clip and
 * ad callbacks hold an engine::Ref and check it, as the menu may be gone by then.
 */
#include "ui/IngameMenu.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/CanvasPoint.h"
#include "shell/EventID.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/PlatformAccess.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"
#include "skins/SkinCatalog.h"
#include "ui/Badges.h"
#include "ui/ItemMoveUI.h"
#include "ui/ProgressBoard.h"
#include "ui/ResultFlow.h"
#include "ui/ScreenHelpers.h"

namespace game {

namespace tw = engine::tween;

namespace {
const RemoteConfigStore* Config() { return RemoteConfigStore::Instance(); }
// Without a config store this is false, so the menu falls back to carrying the home overlay
// itself.
bool CanGoHome() { return Config() && Config()->homeConfig.canGoHome; }

CanvasManager* Screens() { return CanvasManager::Instance(); }
void PushPopup(const char* identifier) {
  if (auto* canvas = Screens()) canvas->Push(identifier);
}
}  // namespace

bool IngameMenu::InRacing() const { return CurrentMode() == eModeGame::Racing; }

void IngameMenu::Awake() {
  SingletonUI<IngameMenu>::Awake();
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(
        EventVariables::LoadLevel, [this](const std::any&) { SetInfoLevel(); }, LifetimeToken());
  // Unset buttons are skipped, so a mode's layout may omit controls. The chest buttons are bound
  // separately, in Start.
  auto bind = [this](engine::Ref<engine::Button>& button, void (IngameMenu::*handler)()) {
    if (engine::Button* b = button.Get())
      b->onClick.AddListener([this, handler] { (this->*handler)(); }, *this);
  };
  bind(homeButton, &IngameMenu::PressedHomeBtn);
  bind(settingButton, &IngameMenu::PressedSettingBtn);
  bind(resetButton, &IngameMenu::PressedResetBtn);
  bind(skipButton, &IngameMenu::PressedSkipBtn);
  bind(magnetButton, &IngameMenu::PressedMagnetBtn);
  bind(mapButton, &IngameMenu::OpenMapBtn);
  bind(skinShopButton, &IngameMenu::OpenSkinShop);
  bind(selectLevelButton, &IngameMenu::OpenSelectLevel);
}

void IngameMenu::Start() {
  if (auto* bus = world().Get<engine::EventBus>()) {
    bus->Subscribe(
        EventVariables::DisableControl, [this](const std::any&) { canControl = false; },
        LifetimeToken());
    bus->Subscribe(
        EventVariables::EndGame,
        [this](const std::any&) {
          // The reset button may already have popped the menu when EndGame arrives, hence the
          // check.
          if (isOpen()) Pop();
        },
        LifetimeToken());
    bus->Subscribe(
        EventVariables::KeyCollected, [this](const std::any&) { CollectKey(); }, LifetimeToken());
  }
  // Home, reset and skip fade through TransitionMenu::Instance(), so the menu is opened here
  // unless it is already there.
  if (auto* canvas = Screens(); canvas && !canvas->IsOpen("MainUI/TransitionMenu"))
    canvas->Init("", "MainUI/TransitionMenu");
  SetActive(objChest, false);
  BindChestButtons();
}

// Puts the screen back into its state before the first tap. With a separate home the level
// controls show at once; otherwise the choice between overlay and controls is made after a short
// wait.
void IngameMenu::Init(const Params& params) {
  BaseUIMenu::Init(params);
  SetInfoLevel();
  canControl = true;
  playingGame = false;
  SetActive(resetContent, false);
  SetActive(settingContent, true);
  if (CanGoHome()) {
    SetActive(homeContent, false);
    SetActive(ingameContent, true);
  } else {
    // Opening the menu twice within the 0.2 s wait would otherwise leave two routines running.
    StopRoutine("HomeOverlay");
    // The menu is passed as a parameter, not captured: a coroutine keeps its parameters in its own
    // frame, while captures would die with this temporary lambda.
    StartRoutine("HomeOverlay", [](IngameMenu* self) -> engine::Routine {
      co_await engine::Wait::Seconds(0.2f);
      // A player with nothing unlocked yet gets no overlay and goes straight to the level
      // controls.
      bool home = UserConfig::Instance().LevelPlayUnlocked() != 0;
      SetActive(self->homeContent, home);
      SetActive(self->ingameContent, !home);
      if (home) UserInfoPanel::Open(self->world(), UserInfoPanel::kBoth);
    }(this));
    const UserConfig& user = UserConfig::Instance();
    // The empty test must come first, as it guards the [0]. With a first entry of 5, the button
    // shows from LevelPlay 5 on.
    bool decor = !user.levelUnlockArea.empty() && user.LevelPlay() >= user.levelUnlockArea[0];
    SetActive(decorButton, decor);
  }
}

void IngameMenu::OnEnable() {
  SetActive(skinAdsButton, true);
  const UserConfig& user = UserConfig::Instance();
  // The level list is offered once the unlocked count is at most one short of maxLevelPlay; with a
  // maximum of 80 that means from 79.
  SetActive(selectLevelBtn, user.LevelPlayUnlocked() >= UserConfig::maxLevelPlay - 1);
  DrawShortcutBadges(world(), skinShopNotifi.Get(), decorNotifi.Get(),
                     eSkinBadgeReason::SomeCommonSkinMissing);
}

// Redraws all that depends on the saved progress, and gives control back after a DisableControl
// event. Without a separate home the magnet stays hidden here, because the overlay may be up;
// BeginPlay refreshes it.
void IngameMenu::SetInfoLevel() {
  if (CanGoHome())
    RefreshMagnet();
  else
    SetActive(magnetObj, false);
  const UserConfig& user = UserConfig::Instance();
  if (engine::Text* t = levelTxt.Get())
    t->SetText(InRacing() ? "Bonus Level" : "Level " + std::to_string(user.LevelPlay()));
  canControl = true;
  // Slot i is lit while i is below the key count, so 2 keys light slots 0 and 1 and leave slot 2
  // dark.
  for (size_t i = 0; i < keyCollected.size(); ++i)
    SetActive(keyCollected[i], static_cast<int>(i) < user.Key());
  ShowProgressBoard();
}

void IngameMenu::ShowProgressBoard() {
  // Set before the racing return: the flag also means "waiting for the first tap", and without it
  // a racing level would never reach BeginPlay.
  activeLevelProgress = true;
  if (InRacing()) return;
  // BeginPlay's fade ends by switching off the board's parent, so a new level has to switch it on
  // again.
  if (engine::RectTransform* board = boardLevelProgress.Get()) {
    if (engine::Transform* holder = board->transform().parent())
      holder->gameObject().SetActive(true);
  }
  if (engine::CanvasGroup* group = levelProgressGroup.Get()) {
    // A level loaded during the one-second fade would otherwise have its fresh board dimmed by the
    // old tween.
    tw::Kill(*group);
    group->SetAlpha(1);
  }
  int levelPlay = UserConfig::Instance().LevelPlay();
  ProgressRun run = ProgressBoard::Compute(levelPlay, ProgressBoard::CampaignMode);
  ProgressBoard::View view{boardLevelProgress.Get(),
                           levelProgressparent.Get(),
                           levelProgressTemplate,
                           prevImg.Get(),
                           nextImg.Get(),
                           &modeSprites};
  ProgressBoard::Fill(world(), view, run, levelPlay);
}

void IngameMenu::Update() {
  BaseUIMenu::Update();
  if (!activeLevelProgress) return;
  auto* input = world().Get<engine::Input>();
  // Taps on UI elements are ignored, so pressing settings or a shortcut does not start the level.
  if (!input || !input->GetMouseButtonDown(0) || IsPointerOverUI(world())) return;
  BeginPlay();
}

// Clears the waiting flag first, so later taps do not come back here. Outside racing the board
// fades for one second and only then does the reset group replace the settings group; racing
// levels skip that swap.
void IngameMenu::BeginPlay() {
  playingGame = true;
  activeLevelProgress = false;
  if (!InRacing()) {
    if (engine::CanvasGroup* group = levelProgressGroup.Get()) {
      engine::Ref<IngameMenu> self(this);
      tw::Fade(*group, 0, 1.0f).SetEase(engine::Ease::Linear).OnComplete([self] {
        IngameMenu* menu = self.Get();
        if (!menu) return;
        if (engine::RectTransform* board = menu->boardLevelProgress.Get())
          if (engine::Transform* holder = board->transform().parent())
            holder->gameObject().SetActive(false);
        SetActive(menu->resetContent, true);
        SetActive(menu->settingContent, false);
      });
    } else {
      SetActive(resetContent, true);
      SetActive(settingContent, false);
    }
  }
  // The overlay gives way to the level controls, and the magnet that SetInfoLevel kept hidden gets
  // its turn.
  if (!CanGoHome()) {
    SetActive(homeContent, false);
    SetActive(ingameContent, true);
    RefreshMagnet();
    if (UserInfoPanel* bar = UserInfoPanel::Instance()) bar->StartNewLevel();
  }
  OnPlayStarted();
}

// Decides whether the magnet shows and in which form: the tutorial look until it has been used
// once, the ad look afterwards. Pull-the-pin and racing return early, leaving the magnet objects
// untouched.
void IngameMenu::RefreshMagnet() {
  eModeGame mode = CurrentMode();
  if (mode == eModeGame::PullThePin || mode == eModeGame::Racing) return;
  const UserConfig& user = UserConfig::Instance();
  // The limit itself is excluded: at LevelPlay 10 the magnet is hidden, at 11 it shows.
  if (user.LevelPlay() <= kMagnetFromLevel) {
    SetActive(magnetObj, false);
    return;
  }
  SetActive(magnetObj, true);
  bool used = user.TutMagnet() != 0;
  SetActive(adMagnet, used);
  SetActive(tutMagnet, !used);
}

// ---- buttons ----

void IngameMenu::PressedHomeBtn() {
  if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToHome, true);
}

void IngameMenu::PressedSettingBtn() {
  if (canControl) PushPopup("Popups/SettingPopup");
}

void IngameMenu::PressedResetBtn() {
  if (!canControl) return;
  engine::Ref<IngameMenu> self(this);
  // The flag from the ad is ignored, so the level reloads whether or not one was shown. The fade
  // stands outside the menu check and runs even if the menu is gone.
  auto reload = [self](bool) {
    if (IngameMenu* menu = self.Get()) {
      menu->ResetRoomCamera();
      if (menu->isOpen()) menu->Pop();
    }
    if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToIngame, false);
  };
  if (API* api = API::Instance())
    api->ShowFull(reload, AnalyticID::InterPlaceID::ReplayIG);
  else
    reload(false);
}

void IngameMenu::PressedSkipBtn() {
  if (!canControl) return;
  // The in-game skip is free. Racing levels count as campaign entries here.
  eModeGame mode = CurrentMode() == eModeGame::Racing ? eModeGame::None : CurrentMode();
  ResultFlow::SkipCampaignEntry(mode);
  // Read after SkipCampaignEntry, so the comparison uses the value that call leaves. At 81 the
  // mode counter advances and play goes on; at 82 the player is sent home.
  bool inGame = UserConfig::Instance().LevelPlay() <= kSkipInGameLimit;
  if (inGame) ResultFlow::AdvanceModeCounter(mode);
  if (auto* t = TransitionMenu::Instance())
    t->Fade(inGame ? eTypeTransition::ToIngame : eTypeTransition::ToHome, true);
}

void IngameMenu::PressedMagnetBtn() {
  UserConfig& user = UserConfig::Instance();
  if (user.LevelPlay() <= kMagnetFromLevel) return;
  // From the second use on, the magnet is granted only when the reward ad reports success.
  if (user.TutMagnet() != 0) {
    engine::Ref<IngameMenu> self(this);
    if (API* api = API::Instance())
      api->ShowReward(
          [self](bool success) {
            if (IngameMenu* menu = self.Get(); menu && success) menu->UseMagnet();
          },
          AnalyticID::RewardPlaceID::GetMagnet);
    return;
  }
  // The first use is free. It is recorded before the magnet starts, so the next refresh shows the
  // ad form.
  user.TutMagnet.Set(1);
  SetActive(tutMagnet, false);
  UseMagnet();
}

// Hiding the whole object allows one use until RefreshMagnet shows it again.
void IngameMenu::UseMagnet() {
  SetActive(magnetObj, false);
  ActivateCharacterMagnet();
}

void IngameMenu::OpenMapBtn() {
  if (API* api = API::Instance()) api->HideBanner();
  // The badge goes out at once; OnEnable draws it anew.
  SetActive(decorNotifi, false);
  if (GameManager* gm = GameManager::Instance()) gm->ChangeAndGoTModeGame(eModeGame::Map);
}

void IngameMenu::OpenSkinShop() {
  PushPopup("Popups/SkinPopup");
  SetActive(skinShopNotifi, false);
}

void IngameMenu::OpenSelectLevel() { PushPopup("Popups/SelectLevelPopup"); }

// ---- keys ----

void IngameMenu::CollectKey() {
  auto* bus = world().Get<engine::EventBus>();
  if (!bus) return;
  const auto& group = bus->GetDataGroup(EventVariables::KeyCollected);
  engine::Vec2 at{engine::GroupValue<float>(group, 0), engine::GroupValue<float>(group, 1)};
  // The count must already include the new key: 1 gives slot 0, 3 or more gives slot 2, and 0
  // gives -1, which returns below.
  int slot = std::clamp(UserConfig::Instance().Key(), 0, 3) - 1;
  if (slot < 0 || static_cast<size_t>(slot) >= keyCollected.size()) return;
  engine::GameObject* slotObj = keyCollected[static_cast<size_t>(slot)].Get();
  if (!slotObj) return;
  const std::string& path =
      CurrentMode() == eModeGame::PullThePin ? keyUIPinPullTemplate : keyUITemplate;
  // Held by the mover during the flight, so both the menu and the slot are captured as Refs and
  // checked again on arrival.
  auto show = [self = engine::Ref<IngameMenu>(this),
               slotRef = engine::Ref<engine::GameObject>(slotObj)] {
    engine::GameObject* s = slotRef.Get();
    IngameMenu* menu = self.Get();
    if (!s || !menu) return;
    s->SetActive(true);
    if (engine::ParticleSystem* vfx = menu->keyCollectVfx.Get()) {
      vfx->transform().SetPosition(s->transform().position());
      vfx->Play();
    }
  };
  engine::GameObject* key =
      path.empty() ? nullptr : engine::ObjectPoolExtensions::Spawn(world(), path, &transform());
  auto* mover = key ? key->GetComponent<ItemMoveUI>() : nullptr;
  // Without a key object that can fly, the slot lights up immediately; a spawned object lacking
  // the mover goes back to the pool.
  if (!mover) {
    if (key) engine::ObjectPoolExtensions::Recycle(*key);
    show();
    return;
  }
  // The key starts where it was picked up in the level.
  engine::Camera* camera = engine::Camera::Main(world());
  // The pick-up point is in level coordinates, while the key hangs under this menu, so it goes
  // through the screen into the menu's local space.
  engine::Vec2 screen = camera ? camera->WorldToScreenPoint(at) : at;
  key->transform().SetLocalPosition(CanvasPoint::AnchoredIn(transform(), screen));
  key->transform().SetLocalScale({1, 1});
  // The key is itself among the children, so the last index is the count minus one.
  key->transform().SetSiblingIndex(transform().childCount() - 1);
  mover->SetTarget(slotObj->transform(), show);
}

// ---- reward chest ----

int IngameMenu::DrawLockedChestSkin() {
  return skins::SkinCatalog::RandomLockedSkin(UserConfig::Instance(), world().random());
}

namespace {
constexpr float kChestJumpHeight = 300;  // canvas units
constexpr float kChestJumpSeconds = 0.7f, kCardSeconds = 0.5f;
// Seconds: the second chest after the first reward card, the way out after the second chest lands,
// and the closing after a watched ad.
constexpr float kAdChestAfter = 2.0f, kLoseButtonAfter = 3.0f, kCloseAfterAd = 2.0f;
constexpr float kSkinCardRaise = 60;  // canvas units

engine::GameObject* ObjectOf(const engine::Ref<engine::SkeletonAnimation>& s) {
  return s ? &s->gameObject() : nullptr;
}
template <class T>
void ShowControl(const engine::Ref<T>& ref, bool active) {
  if (T* t = ref.Get()) t->gameObject().SetActive(active);
}
// Puts `t` where `at` is on screen, in its parent's space.
void PlaceAt(engine::Transform& t, const engine::Transform* at) {
  if (!at || !t.parent()) return;
  t.SetLocalPosition(CanvasPoint::AnchoredIn(*t.parent(), CanvasPoint::OnScreen(*at)));
}
// With no target or no parent it returns the current position, so a tween aimed at it stays where
// it is.
engine::Vec2 PointFor(const engine::Transform& t, const engine::Transform* at, float raise = 0) {
  if (!at || !t.parent()) return t.localPosition();
  return CanvasPoint::AnchoredIn(*t.parent(), CanvasPoint::OnScreen(*at)) + engine::Vec2{0, raise};
}
void PostUpdateData(engine::World& world) {
  if (auto* channel = world.Get<EventDispatcher>()) channel->Post(EventID::UpdateData);
}
}  // namespace

void IngameMenu::BindChestButtons() {
  auto bind = [this](engine::Ref<engine::Button>& button, void (IngameMenu::*handler)()) {
    if (engine::Button* b = button.Get())
      b->onClick.AddListener([this, handler] { (this->*handler)(); }, *this);
  };
  bind(btnFreeChest, &IngameMenu::OpenFreeChest);
  bind(btnAdsChest, &IngameMenu::OpenAdsChest);
  bind(btnLoseChest, &IngameMenu::CloseChest);
}

// First stage: everything is hidden and reset, then the free chest jumps in, and its button
// appears only after landing. OnChestShown runs before any of it, so the mode can react first.
void IngameMenu::ShowChest() {
  OnChestShown();
  SetActive(objChest, true);
  ShowControl(btnAdsChest, false);
  ShowControl(btnLoseChest, false);
  ShowControl(btnFreeChest, false);
  engine::GameObject* free = ObjectOf(skeletonChestFree);
  engine::GameObject* ads = ObjectOf(skeletonChestAds);
  if (free) {
    free->SetActive(true);
    PlaceAt(free->transform(), chestStartPos.Get());
  }
  if (ads) {
    ads->SetActive(false);
    PlaceAt(ads->transform(), chestStartPosAds.Get());
  }
  SetActive(lightEff, false);
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("ChestAppearUI");
  for (auto* chest : {skeletonChestFree.Get(), skeletonChestAds.Get()})
    if (chest) chest->SetAnimation(0, "idle", true);
  // Both cards wait at the start point at scale 0, so that moving and scaling them together makes
  // them grow out of there.
  for (auto* card : {freeChestReward.Get(), skinReward.Get()}) {
    if (!card) continue;
    card->SetActive(false);
    PlaceAt(card->transform(), freeChestRewardStart.Get());
    card->transform().SetLocalScale({0, 0});
  }
  auto landed = [self = engine::Ref<IngameMenu>(this)] {
    if (IngameMenu* menu = self.Get()) {
      ShowControl(menu->btnFreeChest, true);
      SetActive(menu->lightEff, true);
    }
  };
  // Without a chest skeleton the landing step runs directly, so the button still appears.
  if (!free) return landed();
  tw::LocalJump(free->transform(), PointFor(free->transform(), chestEndPos.Get()), kChestJumpHeight,
                1, kChestJumpSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(landed);
}

// Coin and diamond are picked separately, and an empty list gives 0. A value entered twice, like
// 150 among the coins, fills two of the five places.
void IngameMenu::DrawChestAmounts(int& coin, int& diamond) {
  auto& random = world().random();
  auto pick = [&random](const std::vector<int>& values) {
    if (values.empty()) return 0;
    return values[static_cast<size_t>(random.Range(0, static_cast<int>(values.size())))];
  };
  coin = pick(coinFreeValues);
  diamond = pick(diamondFreeValues);
}

void IngameMenu::ShowCurrencyCard(int coin, int diamond) {
  engine::GameObject* card = freeChestReward.Get();
  if (!card) return;
  card->SetActive(true);
  tw::LocalMove(card->transform(), PointFor(card->transform(), freeChestRewardEnd.Get()),
                kCardSeconds)
      .SetEase(engine::Ease::Linear);
  tw::Scale(card->transform(), 1.0f, kCardSeconds).SetEase(engine::Ease::Linear);
  UserConfig& user = UserConfig::Instance();
  user.Coin.Set(user.Coin() + coin);
  user.Diamond.Set(user.Diamond() + diamond);
  // Posted after both balances are set, so listeners read the new amounts.
  PostUpdateData(world());
}

// The amounts are drawn once and captured, so the text on the card and the sum credited after the
// clip agree. Hiding the button keeps the chest from being opened twice.
void IngameMenu::OpenFreeChest() {
  int coin = 0, diamond = 0;
  DrawChestAmounts(coin, diamond);
  if (engine::Text* t = coinChestTxt.Get()) t->SetText("+" + std::to_string(coin));
  if (engine::Text* t = diamondChestTxt.Get()) t->SetText("+" + std::to_string(diamond));
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("ChestOpenUI");
  ShowControl(btnFreeChest, false);
  auto opened = [self = engine::Ref<IngameMenu>(this), coin, diamond] {
    IngameMenu* menu = self.Get();
    if (!menu) return;
    menu->ShowCurrencyCard(coin, diamond);
    // The timer has a name so that CloseChest can cancel it.
    menu->Invoke("PrepareAdsChest", kAdChestAfter, [menu] { menu->PrepareAdsChest(); });
  };
  PlayOnce(skeletonChestFree.Get(), "open", opened);
}

// Plays the clip without looping and calls done at its end. A missing skeleton or track entry
// calls done right away, so the chest sequence does not stall.
void IngameMenu::PlayOnce(engine::SkeletonAnimation* chest, const char* clip,
                          std::function<void()> done) {
  auto entry = chest ? chest->SetAnimation(0, clip, false) : nullptr;
  if (!entry) return done();
  entry->onComplete = [done](engine::TrackEntry&) { done(); };
}

// Second stage: clears the first reward and brings in the ad chest the same way. The currency card
// is reset because this chest may show it again.
void IngameMenu::PrepareAdsChest() {
  for (auto* card : {freeChestReward.Get(), skinReward.Get()}) {
    if (!card) continue;
    card->SetActive(false);
    PlaceAt(card->transform(), freeChestRewardStart.Get());
    card->transform().SetLocalScale({0, 0});
  }
  if (engine::GameObject* free = ObjectOf(skeletonChestFree)) free->SetActive(false);
  SetActive(lightEff, false);
  engine::GameObject* ads = ObjectOf(skeletonChestAds);
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("ChestAppearUI");
  auto landed = [self = engine::Ref<IngameMenu>(this)] {
    IngameMenu* menu = self.Get();
    if (!menu) return;
    if (engine::SkeletonAnimation* s = menu->skeletonChestAds.Get())
      s->SetAnimation(0, "idle", true);
    ShowControl(menu->btnAdsChest, true);
    SetActive(menu->lightEff, true);
    // The way out comes a little later, so the offer is seen first.
    menu->Invoke("ShowLoseChest", kLoseButtonAfter,
                 [menu] { ShowControl(menu->btnLoseChest, true); });
  };
  if (!ads) return landed();
  ads->SetActive(true);
  tw::LocalJump(ads->transform(), PointFor(ads->transform(), chestEndPos.Get()), kChestJumpHeight,
                1, kChestJumpSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(landed);
}

void IngameMenu::OpenAdsChest() {
  API* api = API::Instance();
  if (!api) return;
  // A failed or aborted ad changes nothing here, so the offer and the way out stay available.
  api->ShowReward(
      [self = engine::Ref<IngameMenu>(this)](bool success) {
        IngameMenu* menu = self.Get();
        if (menu && success) menu->AdsChestWatched();
      },
      AnalyticID::RewardPlaceID::IngameChest);
}

void IngameMenu::AdsChestWatched() {
  ShowControl(btnLoseChest, false);
  // The ad may be finished before the three seconds are up; the way out would then pop up over the
  // reward.
  CancelInvoke("ShowLoseChest");
  int coin = 0, diamond = 0;
  DrawChestAmounts(coin, diamond);
  // Doubled like the amounts credited below: a draw of 150 and 2 reads "+300" and "+4". The
  // currency card is used only when no locked skin is left.
  if (engine::Text* t = coinChestTxt.Get()) t->SetText("+" + std::to_string(coin * 2));
  if (engine::Text* t = diamondChestTxt.Get()) t->SetText("+" + std::to_string(diamond * 2));
  ShowControl(btnAdsChest, false);
  ShowControl(btnFreeChest, false);
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("ChestOpenUI");
  // The two seconds run from the start of the clip, so the opening and the card's half-second move
  // share them.
  Invoke("CloseChest", kCloseAfterAd, [this] { CloseChest(); });
  PlayOnce(skeletonChestAds.Get(), "open", [self = engine::Ref<IngameMenu>(this), coin, diamond] {
    IngameMenu* menu = self.Get();
    if (!menu) return;
    int skin = menu->DrawLockedChestSkin();
    if (skin < 0) return menu->ShowCurrencyCard(coin * 2, diamond * 2);
    menu->GiveChestSkin(skin);
  });
}

// Shows the skin card, then unlocks the skin and wears it at once.
void IngameMenu::GiveChestSkin(int skin) {
  std::string id = std::to_string(skin);
  if (engine::Image* img = skinImg.Get()) {
    auto* renderer = world().Get<engine::Renderer>();
    std::string avatar = "SkinUIAvt/" + id;
    // The picture is replaced only if the sprite exists: skin 7 looks for "SkinUIAvt/7" and keeps
    // the old picture when it is not found.
    if (renderer && renderer->FindSprite(avatar)) img->sprite = avatar;
  }
  if (engine::GameObject* card = skinReward.Get()) {
    card->SetActive(true);
    tw::LocalMove(card->transform(),
                  PointFor(card->transform(), freeChestRewardEnd.Get(), kSkinCardRaise),
                  kCardSeconds)
        .SetEase(engine::Ease::Linear);
    tw::Scale(card->transform(), 1.0f, kCardSeconds).SetEase(engine::Ease::Linear);
  }
  UserConfig& user = UserConfig::Instance();
  user.AddSkinUnlocked(skin);
  user.CurrentSkinUsing.Set(skin);
  // Sends three separate events, each with one key and the skin's id as its value.
  for (const char* what : {"use_skin", "unlock_skin", "unlock_skin_chest_ig"})
    TrackingManager::Track("skin_tracking", {{what, id}});
}

// Reached from the lose button and from the timer after a watched ad. All pending chest timers are
// cancelled so none acts on a closed chest, and the mode's hook runs last, once the chest is
// hidden.
void IngameMenu::CloseChest() {
  CancelInvoke("CloseChest");
  CancelInvoke("ShowLoseChest");
  CancelInvoke("PrepareAdsChest");
  SetActive(objChest, false);
  OnChestClosed();
}

}  // namespace game
