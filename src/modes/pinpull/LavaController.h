#pragma once
// A lava particle: it burns the hero and enemies it touches and turns to stone where it meets
// water or stone.

#include "modes/pinpull/Unit.h"

namespace game::pinpull {

class LavaController : public Unit {
 public:
  engine::Ref<engine::GameObject> lavarChildObject;  // the lava look
  engine::Ref<engine::GameObject> stoneObject;       // the stone look

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  template <class B>
  static void Reflect(B& b) {
    Unit::Reflect(b);
    b.Field("lavarChildObject", &LavaController::lavarChildObject);
    b.Field("stoneObject", &LavaController::stoneObject);
  }

 protected:
  void SetStatusForChangeStone() override;
};

}  // namespace game::pinpull
