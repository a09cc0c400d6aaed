#pragma once
// A fire: it burns the hero and enemies that touch it. A fire extinguisher puts it out.

#include "engine/core/Component.h"

namespace game::pinpull {

class FireController : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::pinpull
