#pragma once
// The game state of a pull-the-pin level: loading, intro, play, loss, and the result steps
// that advance the stored progress and open the next screen. One per game-play scene.

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"

namespace game::pinpull {

class GamePinPullManager : public engine::Component,
                           public engine::WorldSingleton<GamePinPullManager> {
 public:
  bool IsWin = false;  // cleared at level start; nothing in this mode sets it
  bool IsLose = false;
  bool IsPlaying = false;
  bool IsIntro = false;  // touches are ignored while set
  int currentLevel = 0;
  bool WaitingSpawnLevel = false;

  // The result delays: after the hero reaches the exit (with and without a cut-scene) and
  // after a loss.
  static constexpr float kWinDelayCutScene = 2.5f;
  static constexpr float kWinDelay = 0.5f;
  static constexpr float kLoseDelay = 2.0f;
  static constexpr float kResetDelay = 0.5f;

  void Awake() override;
  void Start() override;

  // A freshly instantiated level is in LevelPinPullManager::levelSpawn: start it over.
  void InitLevel();
  // The hero reached the exit.
  void WaitWin();
  // Hook for the moment the goal is met; changes nothing.
  void Win() {}
  void Lose();
  void DelayShowWin();
  void ShowLottery();
  void DelayShowLose();
  void SetPlayGame(bool value) {
    IsPlaying = value;
    IsIntro = !value;
  }
  bool CanCheck() const { return IsPlaying && !IsWin && !IsLose; }
  bool CanLoadLevel() const { return !WaitingSpawnLevel && !IsWin && !IsLose; }

  template <class B>
  static void Reflect(B&) {}

 private:
};

}  // namespace game::pinpull
