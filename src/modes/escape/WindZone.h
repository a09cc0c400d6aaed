#pragma once
// A wind zone (a fan's air): while active it pushes every prisoner inside it by `force` each
// physics step; a switch can turn it on.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class PrisonMovement;

class WindZone : public engine::Component {
 public:
  engine::Vec2 force{0, 1};  // impulse per physics step
  bool active = true;

  // A prisoner inside the zone, every physics step.
  void Activation(PrisonMovement& player);
  // A switch turns the zone on.
  void Activation() { active = true; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("force", &WindZone::force);
    b.Field("active", &WindZone::active);
  }
};

}  // namespace game::escape
