#pragma once
// Lays a pin out from two authored numbers: its length and the way it is pulled (a vector:
// direction and distance). The bar, its collider, the handle on the pulled end, the touch grip
// and the path it slides along all follow, so a level names a pin in one line. A length of 0
// leaves the pin as its template draws it.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::pinpull {

class PinPart : public engine::Component {
 public:
  float length = 0;
  engine::Vec2 pull{0, 0};

  static constexpr float kWidth = 0.24f;         // the bar's thickness
  static constexpr float kHandleBeyond = 0.18f;  // the handle's centre past the bar's end
  static constexpr float kGripLonger = 0.9f;     // the touch grip is this much longer ...
  static constexpr float kGripWidth = 0.8f;      // ... and this wide
  static constexpr float kGripTowardHandle = 0.3f;

  void Awake() override;
  std::optional<engine::FieldProblem> Problem() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("length", &PinPart::length);
    b.Field("pull", &PinPart::pull);
    b.Check([](const PinPart& p) { return p.Problem(); });
  }
};

}  // namespace game::pinpull
