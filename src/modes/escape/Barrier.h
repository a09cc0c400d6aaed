#pragma once
// A barrier a floor switch lifts out of the way: it slides to `targetPos` (world) at 100 units
// per second, so it is gone before a prisoner reaches it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "modes/escape/ISwitchActivation.h"

namespace game::escape {

class Barrier : public engine::Component, public ISwitchActivation {
 public:
  static constexpr float kSecondsPerUnit = 0.01f;

  engine::Vec2 targetPos{};

  void Activation() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("targetPos", &Barrier::targetPos);
  }
};

}  // namespace game::escape
