#pragma once
// A poison gas particle: it kills the hero unless he wears the gas mask, and every enemy it
// touches. Gas never turns to stone.

#include "modes/pinpull/Unit.h"

namespace game::pinpull {

class GasController : public Unit {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    Unit::Reflect(b);
  }
};

}  // namespace game::pinpull
