/*
 * Casts a short ray from a point offset along the probe's own x axis and tells whether it hits a
 * prisoner. Flip mirrors offset and direction together, and both the test and the debug line work
 * the ray out anew from the current transform.
 */
#include "modes/escape/RaycastChecker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "modes/escape/BoxBreak.h"
#include "modes/escape/PrisonMovement.h"
#include "modes/escape/ProbeLengths.h"
#include "modes/escape/TunnelixManager.h"

namespace game::escape {

// The shared reach is read just once: 0.01 + 0.525 gives 0.535 by default, and later changes to it
// don't move this probe.
void RaycastChecker::Awake() { offsetX += ProbeLengths::Instance().raycastLength; }

engine::Vec2 RaycastChecker::RayStart() const {
  return transform().position() + transform().right() * offsetX;
}

engine::Vec2 RaycastChecker::RayDirection() const {
  switch (direction) {
    case eDirection::Right:
      return transform().right();
    case eDirection::Left:
      return -transform().right();
    case eDirection::Up:
      return transform().up();
    case eDirection::Down:
      return -transform().up();
    case eDirection::None:
      break;
  }
  return {0, 0};
}

bool RaycastChecker::IsObstacled() {
  auto* physics = engine::PhysicsWorld::Of(world());
  auto* manager = TunnelixManager::Instance();
  if (!physics || !manager) return false;
  auto hit = physics->Raycast(RayStart(), RayDirection(), kRayLength, manager->characterMask());
  if (!hit) return false;
  engine::GameObject& other = hit.collider->gameObject();
  // A box is broken but doesn't itself count as an obstacle; only a PrisonMovement does.
  if (auto* box = other.GetComponent<BoxBreak>()) box->Break();
  return other.GetComponent<PrisonMovement>() != nullptr;
}

void RaycastChecker::Flip(bool left) {
  direction = left ? eDirection::Left : eDirection::Right;
  // Going through the absolute value makes repeated flips to one side harmless: 0.535 turned left
  // stays -0.535.
  offsetX = left ? -std::abs(offsetX) : std::abs(offsetX);
}

void RaycastChecker::Update() {
  if (!debug) return;
  auto* renderer = world().Get<engine::Renderer>();
  if (!renderer) return;
  engine::Vec2 a = RayStart();
  renderer->debugDraw().AddLine(a, a + RayDirection() * kRayLength, engine::Color::Hex(0xff3030));
}

}  // namespace game::escape
