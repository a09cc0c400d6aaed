/*
 * Hands the whole journey to one tween, so no per-frame update is needed.
 */
#include "modes/escape/PlatformMovement.h"

#include "engine/anim/Tweens.h"

namespace game::escape {

void PlatformMovement::Activation() {
  engine::tween::LocalMove(transform(), targetPos, duration).SetEase(engine::Ease::Linear);
}

}  // namespace game::escape
