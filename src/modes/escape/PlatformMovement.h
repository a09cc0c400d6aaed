#pragma once
// A platform a floor switch sets moving: it travels to the local position `targetPos` in
// `duration` seconds, at an even pace.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "modes/escape/ISwitchActivation.h"

namespace game::escape {

class PlatformMovement : public engine::Component, public ISwitchActivation {
 public:
  engine::Vec2 targetPos{};
  float duration = 1;

  void Activation() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("targetPos", &PlatformMovement::targetPos);
    b.Field("duration", &PlatformMovement::duration);
    b.Check([](const PlatformMovement& p) -> std::optional<engine::FieldProblem> {
      if (p.duration <= 0) return engine::FieldProblem{"duration", "must be more than 0 seconds"};
      return std::nullopt;
    });
  }
};

}  // namespace game::escape
