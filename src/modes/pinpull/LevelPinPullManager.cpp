/*
 * Copies a spawned level's counts into running counters, lowers them as callers report pins,
 * enemies and coins gone, and turns the result into hero movement, a win or a loss. Counters that
 * reach zero set allStickBarrieMove and allEnemyDead, which the waiting routines poll once per
 * frame. A win passes through CheckLevelType, then a routine that holds it until the counted pins
 * are out, then the hero and the game manager. SpawnLevel has to run for each new level, because
 * its routine is what resets the counters and flags.
 */
#include "modes/pinpull/LevelPinPullManager.h"

#include "engine/core/World.h"
#include "modes/pinpull/CameraPinPullController.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullController.h"

namespace game::pinpull {

namespace {
bool CanCheck() {
  auto* game = GamePinPullManager::Instance();
  return game && game->CanCheck();
}
}  // namespace

void LevelPinPullManager::SpawnLevel(int id) {
  (void)id;  // the level is already placed in levelSpawn by the loader
  // Stopping the routine by name first makes a repeated call restart the wait. The starters
  // further down follow the same pattern.
  StopRoutine("WaitLevelSpawn");
  StartRoutine("WaitLevelSpawn", WaitLevelSpawn());
}

engine::Routine LevelPinPullManager::WaitLevelSpawn() {
  LevelPinPullController* controller =
      levelSpawn ? levelSpawn->GetComponent<LevelPinPullController>() : nullptr;
  tutorialOn = false;
  if (controller) {
    totalCoinOfLevel = controller->totalCoin;
    totalStickBarrie = currentStickBarrie = controller->totalStickBarrie;
    // A level without counted pins starts with the flag set, since no later call would come to set
    // it and the waits would never end. With 3 pins it starts false and the third
    // ApartTotalStickBarrie sets it.
    allStickBarrieMove = totalStickBarrie <= 0;
    totalEnemy = currentEnemy = controller->totalEnemy;
    allEnemyDead = totalEnemy <= 0;
    charBase = controller->charBase;
    // Other level types leave winType at the value it already had.
    if (controller->levelPinPullType == LevelPinPullType::Coin ||
        controller->levelPinPullType == LevelPinPullType::Enemy)
      winType = controller->levelPinPullType;
    // A level without them keeps those of the level before (the same scene objects live on).
    if (controller->tutorial) tutorial = controller->tutorial;
    if (controller->cutScene) cutScene = controller->cutScene;
  }
  // These waits poll the fields just overwritten, so one left over from earlier could release the
  // new level's hero.
  StopRoutine("WaitEnemyTargetMoveCharacter");
  StopRoutine("WaitAllStickBarrieMoveCharacter");
  co_await engine::Wait::Seconds(kSpawnSettle);
  if (auto* game = GamePinPullManager::Instance()) game->WaitingSpawnLevel = false;
}

void LevelPinPullManager::ApartTotalStickBarrie() {
  if (currentStickBarrie > 0) --currentStickBarrie;
  if (currentStickBarrie <= 0) allStickBarrieMove = true;
}

void LevelPinPullManager::ApartTotalEnemy() {
  if (currentEnemy > 0) --currentEnemy;
  // This test stands outside the decrement, so a call at zero leaves the counter alone but still
  // asks for the win check.
  if (currentEnemy <= 0) {
    allEnemyDead = true;
    CheckLevelType(LevelPinPullType::Enemy);
  }
}

void LevelPinPullManager::ApartFromCoin() {
  // A level with no coins can't be lost this way. With 2 coins the first call leaves 1, the second
  // reaches 0 and loses, and a third stops here, so Lose isn't repeated.
  if (totalCoinOfLevel <= 0) return;
  --totalCoinOfLevel;
  if (totalCoinOfLevel == 0)
    if (auto* game = GamePinPullManager::Instance()) game->Lose();
}

void LevelPinPullManager::CheckLevelType(LevelPinPullType type) {
  // In a Coin level the last enemy's death therefore sets its flag but wins nothing.
  if (type != winType || !CanCheck()) return;
  WaitAllStickCharacterWin();
}

void LevelPinPullManager::WaitAllStickMoveCharacter() {
  StopRoutine("WaitAllStickBarrieMoveCharacter");
  StartRoutine("WaitAllStickBarrieMoveCharacter", WaitAllStickBarrieMoveCharacter());
}

void LevelPinPullManager::WaitDoneEnemyTargetMoveCharacter() {
  StopRoutine("WaitEnemyTargetMoveCharacter");
  StartRoutine("WaitEnemyTargetMoveCharacter", WaitEnemyTargetMoveCharacter());
}

void LevelPinPullManager::WaitAllStickCharacterWin() {
  StopRoutine("WaitAllStickBarrieCharacterWin");
  StartRoutine("WaitAllStickBarrieCharacterWin", WaitAllStickBarrieCharacterWin());
}

engine::Routine LevelPinPullManager::WaitAllStickBarrieMoveCharacter() {
  while (!allStickBarrieMove) co_await engine::Wait::NextFrame();
  // CanCheck is asked after the wait, because the game's state may have changed while the pins
  // were still in.
  if (CanCheck() && charBase) charBase->SetMove(true);
}

engine::Routine LevelPinPullManager::WaitEnemyTargetMoveCharacter() {
  // An empty hero reference counts as not ready, so the loop keeps waiting instead of
  // dereferencing it.
  while (!(charBase && charBase->countEnemyTargetPlayer <= 0 && allEnemyDead))
    co_await engine::Wait::NextFrame();
  if (CanCheck() && charBase) charBase->SetMove(true);
}

engine::Routine LevelPinPullManager::WaitAllStickBarrieCharacterWin() {
  // A level is never won while a counted pin is still in.
  while (!allStickBarrieMove) co_await engine::Wait::NextFrame();
  if (!CanCheck()) co_return;
  if (auto* hero = charBase.Get()) {
    hero->StopMove(true);
    hero->typeCollisionWin = TypeCollisionWin::Coin;
    if (CheckCutScene())
      if (auto* cam = CameraPinPullController::Instance()) cam->ControlFollowPlayer(true, 0);
    hero->Win();
  }
  // This sits outside the hero block, so the game is won even when no hero is referenced.
  if (auto* game = GamePinPullManager::Instance()) game->Win();
}

void LevelPinPullManager::CheckTutorial(bool turnOn) {
  tutorialOn = turnOn;
  if (tutorial) tutorial->SetActive(turnOn);
}

void LevelPinPullManager::ActiveChild(bool active) {
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(active);
}

}  // namespace game::pinpull
