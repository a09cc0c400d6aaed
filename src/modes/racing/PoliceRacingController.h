#pragma once
// The police car: drives up behind the player at the start, falls back when the race starts,
// pulls up beside the player after every crash and falls back again, or ends the race when
// the player's car is wrecked.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game::racing {

class PoliceRacingController : public engine::Component {
 public:
  static constexpr float kDriveUp = 6.5f;        // units up from where it is created
  static constexpr float kDriveUpSpeed = 4;      // units per second
  static constexpr float kRestRaise = 1.5f;      // the resting point is this far above
  static constexpr float kSettleSeconds = 0.5f;  // after the drive-up, before the race may start
  static constexpr float kFallBackSpeed = 3.5f;
  static constexpr float kPullUpSpeed = 6;
  static constexpr float kFallBackDelay = 1;  // after pulling up beside the player
  static constexpr float kLightTurn = -10;    // degrees per frame

  int posIndex = 0;
  engine::Ref<engine::SpriteRenderer> policeSprite;
  std::vector<engine::Ref<engine::GameObject>> listLight;
  engine::Vec2 spawnPos;
  engine::Vec2 startPos;

  void Start() override;
  void Update() override;

  void MoveBack();
  void MoveForward();
  bool settled() const { return settled_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("policeSprite", &PoliceRacingController::policeSprite);
    b.Field("listLight", &PoliceRacingController::listLight);
  }

 private:
  engine::Routine Chasing();
  void Arrived();

  bool settled_ = false;
};

}  // namespace game::racing
