#pragma once
// A direction trigger: a prisoner running into it turns to its direction (left or right), the
// camera re-targets and re-frames, and the manager hears the new travel direction.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "modes/escape/ITriggerEnter.h"

namespace game::escape {

class TriggerMovement : public engine::Component, public ITriggerEnter {
 public:
  static constexpr float kBombAnchorX = 0.8f;

  eDirection direction = eDirection::None;

  void EnterWithPlayer(PrisonMovement& player) override;
  eDirection TriggerDirection() const override { return direction; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("eDirection", &TriggerMovement::direction);
  }
};

}  // namespace game::escape
