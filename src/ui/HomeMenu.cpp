/*
 * Drives the home screen: Start wires the buttons and sets up badges and the decor shortcut, while
 * Init fills in the level title, progress board and hero from the saved player data. Play goes
 * through StartCampaignLevel, the test buttons go straight to a mode, and the remaining shortcuts
 * mostly open popups. The hero is dressed again whenever UpdateSkin is posted, for example after a
 * shop card is worn.
 */
#include "ui/HomeMenu.h"

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "shell/API.h"
#include "shell/CanvasManager.h"
#include "shell/EventID.h"
#include "shell/GameManager.h"
#include "shell/ToastMgr.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"
#include "skins/MixSkinManager.h"
#include "ui/Badges.h"
#include "ui/CampaignStart.h"
#include "ui/ProgressBoard.h"
#include "ui/ScreenHelpers.h"

namespace game {

void HomeMenu::Start() {
  // Unset buttons are skipped, so a layout without the test controls, for instance, still starts.
  auto bind = [this](engine::Ref<engine::Button>& button, auto handler) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(handler, *this);
  };
  bind(playButton, [this] { Play(); });
  bind(mapButton, [this] { OpenMapBtn(); });
  bind(settingButton, [this] { OpenSetting(); });
  bind(spinButton, [this] { OpenSpin(); });
  bind(selectLevelButton, [this] { OpenSelectLevel(); });
  bind(skinShopButton, [this] { OpenSkinShop(); });
  bind(testButton, [this] { OpenTestContent(); });
  bind(closeTestButton, [this] { CloseTestContent(); });
  bind(testBalloonButton, [this] { PlayTest(eModeGame::Brevik); });
  bind(testEscapeButton, [this] { PlayTest(eModeGame::Tunnelix); });
  bind(testPinPullButton, [this] { PlayTest(eModeGame::PullThePin); });
  bind(testRacingButton, [this] { PlayTest(eModeGame::Racing); });
  if (auto* channel = world().Get<EventDispatcher>())
    channel->Register(
        EventID::UpdateSkin, [this](const std::any&) { DressCharacter(); }, LifetimeToken());

  // "PLAY" breathes: half faded and back, once a second, without end.
  if (engine::Text* t = playTxt.Get()) {
    // Ends any tween already on the text, so two fades never fight over its alpha.
    engine::tween::Kill(*t);
    engine::tween::Fade(*t, 0.5f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  DrawShortcutBadges(world(), skinShopNotifi.Get(), decorNotifi.Get(),
                     eSkinBadgeReason::SomeCommonSkinOwned);
  const UserConfig& user = UserConfig::Instance();
  // The first entry of levelUnlockArea is the threshold: if it is 10, the button is hidden at
  // level 9 and shown from 10. The empty test comes first because it guards the index, and an
  // empty list hides the button.
  SetActive(decorButton,
            !user.levelUnlockArea.empty() && user.LevelPlay() >= user.levelUnlockArea[0]);
  started_ = true;
}

void HomeMenu::Init(const Params& params) {
  BaseUIMenu::Init(params);
  const UserConfig& user = UserConfig::Instance();
  // LevelPlayUnlocked counts from zero here, so 4 reads "LEVEL 5", the same level Play starts. The
  // board below is centred on LevelPlay instead, which can differ after another level was chosen.
  if (engine::Text* t = levelTxt.Get())
    t->SetText("LEVEL " + std::to_string(user.LevelPlayUnlocked() + 1));
  // The board of the in-game menu, shown whole: no racing stop and no fade here.
  ProgressBoard::FillAround(world(),
                            {boardLevelProgress.Get(), levelProgressparent.Get(),
                             levelProgressTemplate, prevImg.Get(), nextImg.Get(), &modeSprites},
                            user.LevelPlay());
  DressCharacter();
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
}

// Shared by Init and the UpdateSkin listener; it reads the worn skin afresh, so the id must be
// stored before the event is posted.
void HomeMenu::DressCharacter() {
  if (engine::SkeletonAnimation* hero = playerSke.Get())
    skins::MixSkinManager::SetSkinSkeletonUI(
        hero, std::to_string(UserConfig::Instance().CurrentSkinUsing()));
}

// Two gates share one message: the fixed kComingSoonFrom limit here, then StartCampaignLevel's own
// refusal when the loaded sequence is shorter than that.
void HomeMenu::Play() {
  UserConfig& user = UserConfig::Instance();
  if (user.LevelPlayUnlocked() >= kComingSoonFrom) {
    ToastMgr::Show(kComingSoon);
    return;
  }
  StartCampaignLevel(user.LevelPlayUnlocked() + 1, kComingSoon);
}

void HomeMenu::PlayTest(eModeGame mode) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Set before the mode change so that the flag is already up when the scene loads. It stays up
  // until something clears it, as StartCampaignLevel does for a campaign level.
  gm->isTest = true;
  // The mode's scene comes on screen; its loader places the mode's fixed test level.
  gm->ChangeAndGoTModeGame(mode);
}

void HomeMenu::OpenMapBtn() {
  // The banner is hidden before leaving for the map, and a null API only skips that step.
  if (API* api = API::Instance()) api->HideBanner();
  if (GameManager* gm = GameManager::Instance()) gm->ChangeAndGoTModeGame(eModeGame::Map);
}

void HomeMenu::OpenSetting() { OpenPopup("Popups/SettingPopup"); }
void HomeMenu::OpenSpin() { OpenPopup("Popups/SpinPopup"); }
void HomeMenu::OpenSelectLevel() { OpenPopup("Popups/SelectLevelPopup"); }
// Opening the shop counts as having seen the notice, so its badge goes out until a later draw.
void HomeMenu::OpenSkinShop() {
  OpenPopup("Popups/SkinPopup");
  SetActive(skinShopNotifi, false);
}
void HomeMenu::OpenTestContent() { SetActive(testContent, true); }
void HomeMenu::CloseTestContent() { SetActive(testContent, false); }

}  // namespace game
