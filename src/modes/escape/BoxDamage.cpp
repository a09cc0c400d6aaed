/*
 * Turns the first child by the frame's time, if there is one: from 350 degrees, 0.05 seconds add
 * 18, and 368 wraps to 8.
 */
#include "modes/escape/BoxDamage.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game::escape {

void BoxDamage::Update() {
  if (transform().childCount() < 1) return;
  engine::Transform& blade = *transform().GetChild(0);
  float angle = blade.localRotation() + kDegreesPerSecond * world().time().deltaTime;
  blade.SetLocalRotation(angle >= 360 ? angle - 360 : angle);
}

}  // namespace game::escape
