#pragma once
// What scrolls down the screen with the road: roadside tiles and road objects. The road moves
// at 4 units per second, 5 while the police falls back (speedIndex +1), then eases back to 4
// over two seconds (speedIndex -1, `time` rising at half a unit per second); every mover
// resets together on SpeedUpRacing. Nothing moves once the player's car is wrecked.

#include "engine/core/Component.h"

namespace game::racing {

class RoadMover : public engine::Component {
 public:
  static constexpr float kNormal = 4;
  static constexpr float kFast = 5;
  static constexpr float kEaseRate = 0.5f;  // `time` per second while easing

  float speed = kNormal;
  int speedIndex = 0;  // 0 normal, +1 fast, -1 slowing down
  float time = 0;      // 0..1 along the slow-down

  void Start() override;
  void Update() override;

  // SpeedUpRacing: fast while the player's car has its speed-up, else ease back.
  void OnSpeedUpRacing();
  // Advances the speed by `dt` and returns the speed to move at this frame.
  float StepSpeed(float dt);

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &RoadMover::speed);
  }

 protected:
  // Whether it moves this frame (the car is not wrecked; subclasses may add rules).
  virtual bool Moves() const;
  virtual void AfterMove() {}
};

}  // namespace game::racing
