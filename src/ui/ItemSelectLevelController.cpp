/*
 * Derives a level button's look and behaviour from the stored unlock progress. OnEnable refreshes
 * the look and binds the play control to LoadPlayGame, which checks the lock again before starting
 * the level.
 */
#include "ui/ItemSelectLevelController.h"

#include "shell/ToastMgr.h"
#include "shell/UserConfig.h"
#include "ui/CampaignStart.h"
#include "ui/ScreenHelpers.h"

namespace game {

namespace {
constexpr const char* kComingSoon = "Coming Soon";
}  // namespace

bool ItemSelectLevelController::CheckReferences(std::string& field, std::string& message) const {
  // Zero is the field's default, so a button whose template never set a level is reported here.
  if (level <= 0) {
    field = "level";
    message = "a level button needs its level number (1 or more), not " + std::to_string(level);
    return false;
  }
  return true;
}

void ItemSelectLevelController::OnEnable() {
  Refresh();
  if (engine::Button* play = playBtn.Get()) {
    // Cleared first, so showing the button repeatedly does not stack listeners and start the level
    // several times per press.
    play->onClick.RemoveAllListeners();
    play->onClick.AddListener([this] { LoadPlayGame(); }, *this);
  }
}

void ItemSelectLevelController::OnDisable() {
  if (engine::Button* play = playBtn.Get()) play->onClick.RemoveAllListeners();
}

void ItemSelectLevelController::Refresh() {
  // If LevelPlayUnlocked returns 4, this is 5: level 3 gets the blue frame, level 5 the green one
  // with bgCurr, and level 6 the grey one with the lock.
  currLevelMode = UserConfig::Instance().LevelPlayUnlocked() + 1;
  // Undoes the disabling done by LoadPlayGame.
  if (engine::Button* play = playBtn.Get()) play->interactable = true;
  bool locked = level > currLevelMode;
  if (engine::Text* t = levelText.Get()) {
    t->text = std::to_string(level);
    t->gameObject().SetActive(!locked);
  }
  if (engine::Image* frame = frameAvatarImage.Get())
    frame->sprite = locked                   ? frameGraySprite
                    : level == currLevelMode ? frameGreenSprite
                                             : frameBlueSprite;
  SetActive(bgCurr, level == currLevelMode);
  SetActive(iconLock, locked);
}

void ItemSelectLevelController::LoadPlayGame() {
  // Reads the progress afresh, since currLevelMode only holds the value from the last Refresh.
  if (level > UserConfig::Instance().LevelPlayUnlocked() + 1) return;
  if (engine::Button* play = playBtn.Get()) play->interactable = false;
  // Past the last level there is to play (the game's limit, or a shorter loaded sequence) the
  // choice is refused before anything is stored.
  if (UserConfig::maxLevelPlay - 1 < level) {
    ToastMgr::Show(kComingSoon);
    return;
  }
  StartCampaignLevel(level, kComingSoon);
}

}  // namespace game
