#pragma once
// The level's counters and win rules: counted pins still in, enemies still alive, treasure
// coins that may still be lost, and the routines that release the hero when the way is clear.
// One per game-play scene.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"
#include "modes/pinpull/PinPullTypes.h"

namespace game::pinpull {

class CharacterPinPullBase;

class LevelPinPullManager : public engine::Component,
                            public engine::WorldSingleton<LevelPinPullManager> {
 public:
  engine::Ref<CharacterPinPullBase> charBase;
  int totalCoinOfLevel = 0;
  int totalStickBarrie = 0;
  int totalEnemy = 0;
  int currentStickBarrie = 0;
  int currentEnemy = 0;
  bool allStickBarrieMove = false;
  bool allEnemyDead = false;
  engine::Ref<engine::GameObject> levelSpawn;
  LevelPinPullType winType = LevelPinPullType::Coin;
  engine::Ref<engine::GameObject> tutorial;
  engine::Ref<engine::GameObject> cutScene;
  // The level's tutorial is on: from the start trigger to the first pull.
  bool tutorialOn = false;

  // How long the spawn bookkeeping waits before the level counts as spawned.
  static constexpr float kSpawnSettle = 0.1f;

  void SpawnLevel(int id);
  void ApartTotalStickBarrie();
  void ApartTotalEnemy();
  void ApartFromCoin();
  void CheckLevelType(LevelPinPullType type);
  void WaitAllStickMoveCharacter();
  void WaitDoneEnemyTargetMoveCharacter();
  void WaitAllStickCharacterWin();
  void CheckTutorial(bool turnOn);
  bool CheckCutScene() const { return static_cast<bool>(cutScene); }
  void ActiveChild(bool active);

  template <class B>
  static void Reflect(B& b) {
    b.Field("levelSpawn", &LevelPinPullManager::levelSpawn);
    b.Field("winType", &LevelPinPullManager::winType);
  }

 private:
  engine::Routine WaitLevelSpawn();
  engine::Routine WaitAllStickBarrieMoveCharacter();
  engine::Routine WaitEnemyTargetMoveCharacter();
  engine::Routine WaitAllStickBarrieCharacterWin();
};

}  // namespace game::pinpull
