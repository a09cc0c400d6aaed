#pragma once
// An escape floor switch. Its target is the ISwitchActivation on the second child of its
// parent (the switch is child 0, what it drives child 1), so a level reads "switch, then what
// it moves". Anything falling into it (a crate, a stone, a prisoner) presses it; it presses
// once: the button sinks and the target acts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace game::escape {

class ISwitchActivation;

class Switch : public engine::Component {
 public:
  static constexpr float kPressedY = -0.336f;

  engine::Ref<engine::Transform> graphic;  // the button
  bool isActivation = false;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  void Activation();
  // The component it drives, found at start; nullptr before.
  ISwitchActivation* switchActivation() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("graphic", &Switch::graphic);
    b.Field("isActivation", &Switch::isActivation);
  }

 private:
  ISwitchActivation* FindTarget() const;
  engine::Ref<engine::Component> target_;
};

}  // namespace game::escape
