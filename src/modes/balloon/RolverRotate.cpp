#include "modes/balloon/RolverRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace game::balloon {

void RolverRotate::Step(float sign) {
  engine::Transform* b = bar.Get();
  if (!b) return;
  // speedBar is in the wheel's own unit: 2000 turns the bar about 34.9 degrees a second.
  float angle = b->localRotation() + sign * speedBar * 0.017453292f * time().deltaTime;
  if (isAngeLimit) {
    angle = std::remainder(angle, 360.0f);
    if (angle <= -180) angle += 360;
    angle = std::clamp(angle, minAngle, maxAngle);
  }
  b->SetLocalRotation(angle);
}

}  // namespace game::balloon
