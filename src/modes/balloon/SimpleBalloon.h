#pragma once
// A lesser balloon floating in a level: a projectile passing through pops it (unless it is a
// safe one), with a burst, its rise stopped and its collider off until it is gone.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "modes/balloon/LevelMessage.h"

namespace engine {
class Collider2D;
}

namespace game::balloon {

class SimpleBalloon : public engine::Component, public ILevelMessageReceiver {
 public:
  static constexpr float kGoneAfter = 0.3f;

  bool isExplode = false;
  bool isSafe = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void explode();
  // A spiked bumper it bumped into says "explode".
  void OnLevelMessage(LevelMessage message) override {
    if (message == LevelMessage::Explode) explode();
  }

  template <class B>
  static void Reflect(B& b) {
    b.Field("isSafe", &SimpleBalloon::isSafe);
  }
};

}  // namespace game::balloon
