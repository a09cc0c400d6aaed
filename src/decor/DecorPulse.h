#pragma once
// Makes its object breathe: a slow scale pulse while it is shown. The city uses it for the
// highlight of the chosen slot and for the tutorial hands, which should catch the eye without
// an animation asset of their own.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::decor {

class DecorPulse : public engine::Component {
 public:
  float amount = 0.08f;      // how much larger at the top of a pulse (fraction of the rest size)
  float period = 0.9f;       // seconds per pulse
  engine::Vec2 shift{0, 0};  // a nudge towards this offset at the top of a pulse (a pointing hand)

  void OnEnable() override;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("amount", &DecorPulse::amount);
    b.Field("period", &DecorPulse::period);
    b.Field("shift", &DecorPulse::shift);
  }

 private:
  bool captured_ = false;
  engine::Vec2 restScale_{1, 1};
  engine::Vec2 restPosition_;
  float time_ = 0;
};

}  // namespace game::decor
