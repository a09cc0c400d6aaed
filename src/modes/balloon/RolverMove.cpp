/*
 * Each step is speed times frame time, so speed 2 over 0.02 s moves the bar 0.04 before one local
 * coordinate is clamped.
 */
#include "modes/balloon/RolverMove.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game::balloon {

void RolverMove::Step(float sign) {
  engine::Transform* b = bar.Get();
  if (!b) return;
  b->Translate(b->right() * (sign * speed * time().deltaTime));
  engine::Vec2 p = b->localPosition();
  if (horizontal)
    p.x = std::clamp(p.x, offsetMin, offsetMax);
  else
    p.y = std::clamp(p.y, offsetMin, offsetMax);
  b->SetLocalPosition(p);
}

}  // namespace game::balloon
