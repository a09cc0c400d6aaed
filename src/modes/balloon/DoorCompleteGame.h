#pragma once
// The last door, under the helicopter: the character shouts, the camera follows it up and the
// balloon strikes its win pose.

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game::balloon {

class DoorCompleteGame : public engine::Component {
 public:
  bool isActivation = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::balloon
