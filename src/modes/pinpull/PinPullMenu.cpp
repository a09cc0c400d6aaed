#include "modes/pinpull/PinPullMenu.h"

#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"

namespace game::pinpull {

void PinPullMenu::OnChestShown() {
  if (auto* game = GamePinPullManager::Instance()) game->IsIntro = true;
}

void PinPullMenu::OnChestClosed() {
  if (auto* level = LevelPinPullManager::Instance()) level->CheckLevelType(LevelPinPullType::Coin);
  if (auto* game = GamePinPullManager::Instance()) game->IsIntro = false;
}

}  // namespace game::pinpull
