/*
 * Casts a line each frame until it meets a fire, then runs one timed spray. The spray shows smoke
 * for two seconds, removes the fire, and hides the extinguisher a second later.
 */
#include "modes/pinpull/FireExtinguisher.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/pinpull/LayerNames.h"
#include "modes/pinpull/PinPullServices.h"

namespace game::pinpull {

void FireExtinguisher::Start() { mask_ = MaskOf(world(), raycastLayer); }

void FireExtinguisher::Update() {
  if (!isRaycast) return;
  auto* physics = engine::PhysicsWorld::Of(world());
  if (!physics) return;
  float theta = transform().rotation() * 3.14159265f / 180.0f;
  // The up axis is the rotation plus 90 degrees: at rotation 0 it is (0, 1), so the line starts
  // 0.12 above the centre.
  engine::Vec2 up{std::cos(theta + 3.14159265f / 2), std::sin(theta + 3.14159265f / 2)};
  // Along its right axis; a mirrored extinguisher (negative x scale) sprays the other way.
  float side = transform().lossyScale().x < 0 ? -1.0f : 1.0f;
  engine::Vec2 dir{std::cos(theta) * side, std::sin(theta) * side};
  engine::Vec2 from = transform().position() + up * kNozzleOffset;
  engine::RaycastHit2D hit = physics->Raycast(from, dir, findDistance, mask_);
  if (!hit || !hit.gameObject()->CompareTag("Fire")) return;
  // Cleared before the spray starts, so later frames cannot start a second one.
  isRaycast = false;
  engine::GameObject* fire = hit.gameObject();
  engine::Transform* parent = fire->transform().parent();
  // The parent is put out when there is one, so the whole fire goes and not just the part that was
  // hit.
  StartRoutine("Spray", Spray(parent ? &parent->gameObject() : fire));
}

engine::Routine FireExtinguisher::Spray(engine::Ref<engine::GameObject> fire) {
  if (smoke) smoke->SetActive(true);
  Shot(world(), "FireExtinguisher", 1, 0);
  co_await engine::Wait::Seconds(kSpraySeconds);
  // The fire may have been destroyed during the wait.
  if (fire) fire->SetActive(false);
  if (smoke) smoke->SetActive(false);
  co_await engine::Wait::Seconds(kLeaveSeconds);
  gameObject().SetActive(false);
}

}  // namespace game::pinpull
