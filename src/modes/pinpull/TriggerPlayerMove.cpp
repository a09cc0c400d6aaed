/*
 * Runs one level-flow action, chosen by moveType, when a collider enters. The hero cases need the
 * tag "Player", the coin cases "Coin" and TurnEnemy "enemy"; a wrong visitor returns early and
 * leaves the trigger armed. A case that reaches the end with hide still true deactivates the
 * object, so it fires once until something activates it again.
 */
#include "modes/pinpull/TriggerPlayerMove.h"

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/physics/Collider2D.h"
#include "modes/pinpull/CameraPinPullController.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "shell/EventVariables.h"

namespace game::pinpull {

void TriggerPlayerMove::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  auto* level = LevelPinPullManager::Instance();
  CharacterPinPullBase* hero =
      go.CompareTag("Player") ? go.GetComponentInParent<CharacterPinPullBase>() : nullptr;
  bool hide = true;
  switch (moveType) {
    case MoveType::StartGame:
      if (!hero) return;
      hero->StartGameTrigger();
      if (level) level->CheckTutorial(true);
      break;
    case MoveType::EndGame:
      if (!hero) return;
      if (auto* bus = world().Get<engine::EventBus>()) bus->Emit(EventVariables::DisableControl);
      if (auto* cam = CameraPinPullController::Instance()) cam->ControlFollowPlayer(false, 0);
      if (auto* game = GamePinPullManager::Instance()) game->WaitWin();
      break;
    case MoveType::LoseGame:
      if (!hero) return;
      hero->PlayerDie();
      break;
    case MoveType::MovePlayer:
      if (!hero) return;
      hero->SetMove(true);
      break;
    case MoveType::WaitToMove:
      if (!hero) return;
      if (level) level->WaitAllStickMoveCharacter();
      break;
    case MoveType::TurnPlayer:
      if (!hero) return;
      hero->ChangeDirectionMove(turnLeft);
      break;
    case MoveType::CheckDoneMission:
      if (!hero) return;
      if (hero->doneMission) return;  // stays for the next walk through
      hero->PlayerDie();
      break;
    case MoveType::CoinWin:
      if (!go.CompareTag("Coin")) return;
      // The same call as WaitToMove, but set off by the treasure.
      if (level) level->WaitAllStickMoveCharacter();
      break;
    case MoveType::CoinLose:
      if (!go.CompareTag("Coin")) return;
      // A coin is what entered, so the hero has to come from the level manager; without one the
      // trigger is still used up.
      if (level && level->charBase) level->charBase->PlayerDie();
      break;
    case MoveType::TurnEnemy:
      if (!go.CompareTag("enemy")) return;
      if (auto* enemy = go.GetComponentInParent<EnemyPinPullBase>()) enemy->ChangeDirectionMove();
      // Stays active, so enemies turn here on every pass and not just the first.
      hide = false;
      break;
    case MoveType::MoveCamera:
      hide = false;
      break;
  }
  if (hide) gameObject().SetActive(false);
}

}  // namespace game::pinpull
