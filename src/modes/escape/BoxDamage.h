#pragma once
// A saw: its blade (the first child) spins for ever, a full turn a second. What it kills is
// decided by its tag ("spike"), as for spikes.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class BoxDamage : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 360;

  void Update() override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::escape
