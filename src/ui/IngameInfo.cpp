/*
 * Attaches the intro's button handlers in Awake and redraws its level data whenever Init runs. The
 * shortcuts open popups or switch to the city, while play closes the screen and then announces the
 * start on the event bus, leaving the level itself to whoever listens.
 */
#include "ui/IngameInfo.h"

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/API.h"
#include "shell/CanvasManager.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"
#include "ui/Badges.h"
#include "ui/ProgressBoard.h"
#include "ui/ScreenHelpers.h"

namespace game {

void IngameInfo::Awake() {
  BaseUIMenu::Awake();
  // A button whose reference is unset is passed over, so a layout may leave controls out.
  auto bind = [this](engine::Ref<engine::Button>& button, void (IngameInfo::*handler)()) {
    if (engine::Button* b = button.Get())
      b->onClick.AddListener([this, handler] { (this->*handler)(); }, *this);
  };
  bind(playButton, &IngameInfo::PressedPlayBtn);
  bind(mapButton, &IngameInfo::OpenMapBtn);
  bind(settingButton, &IngameInfo::OpenSetting);
  bind(spinButton, &IngameInfo::OpenSpin);
  bind(selectLevelButton, &IngameInfo::OpenSelectLevel);
  bind(skinShopButton, &IngameInfo::OpenSkinShop);
}

void IngameInfo::Init(const Params& params) {
  BaseUIMenu::Init(params);
  if (engine::Text* t = playTxt.Get()) {
    // Init can run again on the same text and the fade loops forever, so the old one is ended
    // before a new one starts.
    engine::tween::Kill(*t);
    engine::tween::Fade(*t, 0.5f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  DrawShortcutBadges(world(), skinShopNotifi.Get(), decorNotifi.Get(),
                     eSkinBadgeReason::SomeCommonSkinOwned);
  const UserConfig& user = UserConfig::Instance();
  // The shortcut appears from LevelPlay 4 on.
  if (engine::GameObject* d = decorButton.Get()) d->SetActive(user.LevelPlay() > 3);
  // The title adds one to the unlocked count, so a player with 0 reads "LEVEL 1"; the board below
  // follows LevelPlay instead.
  if (engine::Text* t = levelTxt.Get())
    t->SetText("LEVEL " + std::to_string(user.LevelPlayUnlocked() + 1));
  ProgressBoard::FillAround(world(),
                            {boardLevelProgress.Get(), levelProgressparent.Get(),
                             levelProgressTemplate, prevImg.Get(), nextImg.Get(), &modeSprites},
                            user.LevelPlay());
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
}

void IngameInfo::PressedPlayBtn() {
  // Pop comes before the event, so StartGame handlers run after the intro has been told to close.
  Pop();
  if (auto* bus = world().Get<engine::EventBus>()) bus->Emit(EventVariables::StartGame);
}

void IngameInfo::OpenMapBtn() {
  if (API* api = API::Instance()) api->HideBanner();
  // The city comes on screen (switching the mode alone would leave the player here).
  if (GameManager* gm = GameManager::Instance()) gm->ChangeAndGoTModeGame(eModeGame::Map);
}

void IngameInfo::OpenSetting() { OpenPopup("Popups/SettingPopup"); }
void IngameInfo::OpenSpin() { OpenPopup("Popups/SpinPopup"); }
void IngameInfo::OpenSelectLevel() { OpenPopup("Popups/SelectLevelPopup"); }
void IngameInfo::OpenSkinShop() { OpenPopup("Popups/SkinPopup"); }

}  // namespace game
