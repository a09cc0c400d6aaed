#pragma once
// A falling spike: it clinks when it lands near the camera.

#include "engine/core/Component.h"

namespace engine {
struct Collision2D;
}

namespace game::balloon {

class Nail : public engine::Component {
 public:
  static constexpr float kHearingDistance = 7.5f;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::balloon
