/*
 * Slides the barrier to its target at constant speed: 50 units take 50 * 0.01 = 0.5 seconds.
 */
#include "modes/escape/Barrier.h"

#include "engine/anim/Tweens.h"

namespace game::escape {

void Barrier::Activation() {
  float distance = engine::Vec2::Distance(transform().position(), targetPos);
  engine::tween::Move(transform(), targetPos, distance * kSecondsPerUnit)
      .SetEase(engine::Ease::Linear);
}

}  // namespace game::escape
