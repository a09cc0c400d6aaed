/*
 * Sweeps a circle from the probe's position in its current direction and reports whether it meets
 * the manager's obstacle layers. Asking also acts: a box that is hit gets broken, yet the call
 * still returns true. Radius and length come from the shared ProbeLengths, and without a physics
 * world or manager the answer is false.
 */
#include "modes/escape/CircleCastChecker.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/escape/BoxBreak.h"
#include "modes/escape/ProbeLengths.h"
#include "modes/escape/TunnelixManager.h"

namespace game::escape {

bool CircleCastChecker::IsObstacled() {
  auto* physics = engine::PhysicsWorld::Of(world());
  auto* manager = TunnelixManager::Instance();
  if (!physics || !manager) return false;
  const auto& shared = ProbeLengths::Instance();
  auto hit =
      physics->CircleCast(transform().position(), shared.circleRadius, DirectionVector(direction),
                          shared.circleLength, manager->obstacleMask());
  if (!hit) return false;
  engine::GameObject& other = hit.collider->gameObject();
  if (debug)
    engine::Debug::Log("CircleCastChecker " + gameObject().name() + " hit " + other.name());
  if (auto* box = other.GetComponent<BoxBreak>()) box->Break();
  return true;
}

void CircleCastChecker::Flip(bool left) { direction = left ? eDirection::Left : eDirection::Right; }

}  // namespace game::escape
