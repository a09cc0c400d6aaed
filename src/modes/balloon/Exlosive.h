#pragma once
// A spiked bumper: the first balloon to bump into it sets it off. It bursts (animator trigger
// "explode") and is gone kGoneAfter later; it tells the balloon "explode", which pops a lesser
// balloon and leaves the character's balloon as it was.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::balloon {

class Exlosive : public engine::Component {
 public:
  static constexpr float kGoneAfter = 0.3f;

  bool isExplode = false;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::balloon
