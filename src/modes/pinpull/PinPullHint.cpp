#include "modes/pinpull/PinPullHint.h"

#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"

namespace game::pinpull {

bool PinPullHint::Wanted() const {
  auto* game = GamePinPullManager::Instance();
  auto* level = LevelPinPullManager::Instance();
  // Touches pull pins only while the level plays and the intro is over (TouchManager).
  return game && level && game->CanCheck() && !game->IsIntro && level->tutorialOn;
}

void PinPullHint::Update() {
  bool wanted = Wanted();
  if (hint && hint->activeSelf() != wanted) hint->SetActive(wanted);
}

}  // namespace game::pinpull
