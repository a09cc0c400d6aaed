#pragma once
// The race's start and result, one per racing scene: opens the racing screen and music when
// the scene starts, and when the race ends (finish line or caught) advances the racing level,
// reports it and opens the result popup. A race has one result.

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"

namespace game::racing {

class GameRacingManager : public engine::Component,
                          public engine::WorldSingleton<GameRacingManager> {
 public:
  // The in-game music of the racing scene.
  static constexpr int kMusic = 4;
  // Coins a road coin adds to the level's tally.
  static constexpr int kCoinValue = 10;

  void Start() override;

  // The player crossed the finish line.
  void Win();
  // The police car reached the wrecked car.
  void Lose();
  bool finished() const { return finished_; }

  template <class B>
  static void Reflect(B&) {}

 private:
  void Finish(bool won);
  void ShowResult(bool won);

  bool finished_ = false;
};

}  // namespace game::racing
