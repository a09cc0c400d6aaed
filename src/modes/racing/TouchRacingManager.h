#pragma once
// Carries the lane command being held to the player's car every frame until it is released,
// and starts the race with the first command while the start hint shows.

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"

namespace game::racing {

class TouchRacingManager : public engine::Component,
                           public engine::WorldSingleton<TouchRacingManager> {
 public:
  int num = 0;  // -1 a left command is held, +1 right, 0 none

  void Awake() override;
  void Update() override;

  void MoveLeft() { num = -1; }
  void MoveRight() { num = 1; }
  void StopMove() {}

  template <class B>
  static void Reflect(B&) {}

 private:
  // The first command while the hint shows; false while commands are to be ignored.
  bool StartRaceIfDue();
};

}  // namespace game::racing
