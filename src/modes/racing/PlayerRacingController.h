#pragma once
// The player's getaway car: three lanes, two lives, a blinking recovery after the first crash,
// a short road speed-up whenever the police falls back, and the speed-off at the end of the
// countdown that carries it over the finish line.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game::racing {

class PlayerRacingController : public engine::Component {
 public:
  static constexpr float kTilt = 5;            // degrees a lane change leans the car
  static constexpr float kTiltSeconds = 0.2f;  // out to the lean
  static constexpr float kTiltBackSeconds = 0.15f;
  static constexpr float kBlinkAlpha = 0.4f;
  static constexpr float kBlinkHalfSeconds = 0.5f;
  static constexpr float kSpeedOffDistance = 20;  // units up, at the end of the countdown
  static constexpr float kSpeedOffSeconds = 5;
  static constexpr float kBoomScale = 0.8f;
  static constexpr float kBoomSeconds = 3;
  static constexpr int kCrashHaptic = 10;

  float timeTurn = 0.3f;
  int life = 2;
  bool reviving = false;
  int fadeTime = 3;
  float speedUpTime = 1;
  float currspeedUpTime = 1;
  bool speedUp = false;
  bool isMoving = false;
  std::vector<std::string> listSkin;       // one car picture per car the player can own
  std::vector<std::string> listSkinBroke;  // the damaged picture of each, same order
  engine::Ref<engine::SpriteRenderer> playerSprite;
  engine::Ref<engine::GameObject> smoke;

  bool IsDead() const { return isDead_; }
  bool IsWin() const { return isWin_; }
  int PosIndex() const { return posIndex_; }
  // The car shown: CurrentCarUsing, or car 0 when that is not in the lists.
  int carIndex() const { return carIndex_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // A lane command (-1 left, +1 right); ignored while changing lanes, recovering, wrecked,
  // speeding off or before the race has started.
  void AttemptMove(int xDir);
  void MoveRight();
  void MoveLeft();
  // The countdown ran out: speed off the top of the screen.
  void MoveForward();

  template <class B>
  static void Reflect(B& b) {
    b.Field("timeTurn", &PlayerRacingController::timeTurn);
    b.Field("life", &PlayerRacingController::life);
    b.Field("fadeTime", &PlayerRacingController::fadeTime);
    b.Field("speedUpTime", &PlayerRacingController::speedUpTime);
    b.Field("listSkin", &PlayerRacingController::listSkin);
    b.Field("listSkinBroke", &PlayerRacingController::listSkinBroke);
    b.Field("playerSprite", &PlayerRacingController::playerSprite);
    b.Field("smoke", &PlayerRacingController::smoke);
  }

 private:
  void ChangeLane(int dir);
  void Crash(engine::GameObject& obstacle);
  engine::Routine Blink();

  int posIndex_ = 0;
  bool isDead_ = false;
  bool isWin_ = false;
  int carIndex_ = 0;
};

}  // namespace game::racing
