#pragma once
// A wind zone (a fan's air): while active it pushes every prisoner inside it by `force` each
// physics step; a switch can turn it on. Its optional `look` (the moving air) shows only
// while it blows, so a switched-off fan reads as off.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "modes/escape/ISwitchActivation.h"

namespace game::escape {

class PrisonMovement;

class WindZone : public engine::Component, public ISwitchActivation {
 public:
  engine::Vec2 force{0, 1};  // impulse per physics step
  bool active = true;
  engine::Ref<engine::GameObject> look;

  void Start() override { ShowLook(); }

  // A prisoner inside the zone, every physics step.
  void Activation(PrisonMovement& player);
  // A switch turns the zone on.
  void Activation() override {
    active = true;
    ShowLook();
  }

  template <class B>
  static void Reflect(B& b) {
    b.Field("force", &WindZone::force);
    b.Field("active", &WindZone::active);
    b.Field("look", &WindZone::look);
  }

 private:
  void ShowLook() {
    if (auto* l = look.Get()) l->SetActive(active);
  }
};

}  // namespace game::escape
