/*
 * Shows the pin hint only while a tap can pull a pin, checked each frame, and holds the intro flag
 * up while the reward chest is open, which also hides the hint.
 */
#include "modes/pinpull/PinPullMenu.h"

#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"

namespace game::pinpull {

bool PinPullMenu::PinHintWanted() {
  auto* game = GamePinPullManager::Instance();
  auto* level = LevelPinPullManager::Instance();
  // Touches pull pins only while the level plays and the intro is over (TouchManager).
  return game && level && game->CanCheck() && !game->IsIntro && level->tutorialOn;
}

void PinPullMenu::Update() {
  IngameMenu::Update();
  bool wanted = PinHintWanted();
  if (pinHint && pinHint->activeSelf() != wanted) pinHint->SetActive(wanted);
}

void PinPullMenu::OnChestShown() {
  if (auto* game = GamePinPullManager::Instance()) game->IsIntro = true;
}

void PinPullMenu::OnChestClosed() {
  // The coin goal is checked while IsIntro is still set; play resumes only after it.
  if (auto* level = LevelPinPullManager::Instance()) level->CheckLevelType(LevelPinPullType::Coin);
  if (auto* game = GamePinPullManager::Instance()) game->IsIntro = false;
}

}  // namespace game::pinpull
