#pragma once
// The fire arrow: a touch item the player taps to launch. It flies along one of its own axes,
// faster every frame, popping the character's balloon if it meets it (and flying on), and
// blows up at the first stone, spikes, enemy, ventilator or wall it hits. Fired or not, it is
// dangerous to be near: it pushes every body within `distanceToBomb` away and pops the
// character's balloon when one of its rays reaches it.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "modes/balloon/BalloonTypes.h"
#include "modes/balloon/ItemController.h"
#include "modes/balloon/LevelMessage.h"

namespace game::balloon {

class Rocket : public ItemController, public ILevelMessageReceiver {
 public:
  // Screen pixels the finger may move between press and release and still launch.
  static constexpr float kTapSlop = 10;
  static constexpr int kProximityRays = 44;
  static constexpr float kPushFalloff = 70;

  DirectionFire directionFire = DirectionFire::Top;
  bool fired = false;
  float spd = 0;
  float timeLeft = 3;
  engine::TemplateRef deathEffect;
  float distanceToBomb = 1.5f;
  float Power = 10;
  bool TouchFire = true;
  engine::Vec2 posTouch{};

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void PointerDownHandle() override;
  void PointerUpHandle() override;
  void OnLevelMessage(LevelMessage message) override;

  // Launches without the tap's sound, buzz or tutorial step.
  void fire();
  // The push a body `distance` from the arrow gets (before it is turned into the body's axes).
  float PushAt(float distance) const;

  template <class B>
  static void Reflect(B& b) {
    ItemController::Reflect(b);
    b.Field("directionFire", &Rocket::directionFire);
    b.Field("spd", &Rocket::spd);
    b.Field("timeLeft", &Rocket::timeLeft);
    b.Field("deathEffect", &Rocket::deathEffect);
    b.Field("distanceToBomb", &Rocket::distanceToBomb);
    b.Field("Power", &Rocket::Power);
    b.Field("TouchFire", &Rocket::TouchFire);
  }

 private:
  engine::Vec2 LocalDirection() const;
  void Fly();
  void Proximity();
  void Explode(engine::Vec2 at);
  bool pressed_ = false;
};

}  // namespace game::balloon
