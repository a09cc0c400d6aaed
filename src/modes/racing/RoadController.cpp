/*
 * Wraps a roadside tile after each step of the shared road movement.
 */
#include "modes/racing/RoadController.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace game::racing {

void RoadController::Start() {
  RoadMover::Start();
  if (auto* box = col.Get()) distance = box->size.y * 0.25f;
}

void RoadController::AfterMove() {
  // Without a collider distance stays 0, and every step would pass the length test below.
  if (distance <= 0) return;
  auto& t = transform();
  engine::Vec2 p = t.localPosition();
  // Adding to p.y keeps the overshoot: with distance 10, -10.1 becomes 9.9.
  if (p.Length() >= distance) t.SetLocalPosition({0, p.y + 2 * distance});
}

}  // namespace game::racing
