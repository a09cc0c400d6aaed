/*
 * Turns the side a handle is dragged to into wind from its parent fan. Start records the rest
 * position, the two end stops and the parent's place, and builds the rays. Dragging sets dir to 1
 * or -1, release sets it back to 0, and Update, FixedUpdate and the streak timer all read it for
 * push, propeller and wind.
 */
#include "modes/balloon/FanSwitch.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/balloon/LayerMaskNames.h"
#include "modes/balloon/SpriteHeight.h"
#include "modes/balloon/WindStreaks.h"

namespace game::balloon {

void FanSwitch::Start() {
  stonecrisp = "stoneCrisp";
  mask_ = MaskOfLayerNames(world(), layerMaskFan, "FanSwitch.layerMaskFan");
  engine::Transform* parent = transform().parent();
  startPos = transform().position();
  parentStartPos = parent ? parent->position() : engine::Vec2{};
  // With rest at x 5 and the default offsets, the stops are 4.7 and 5.3.
  min = startPos.x + offSetMin;
  max = startPos.x + offsetMax;
  dir = 0;
  auto* sprite = parent ? parent->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  // The fan may be mirrored by its scale or by its sprite's flip; either one counts.
  bool mirrored = parent && (parent->lossyScale().x < 0 || (sprite && sprite->flipX));
  isFlipped = mirrored ? -1 : 1;
  directInt = direct == Direct::right ? -1 : 1;
  if (!forceRay && parent)
    if (auto* t = parent->Find("forceRay")) forceRay = &t->gameObject();
  float h = SpriteWorldHeight(sprite);
  // Rays spread around the marker object if there is one, otherwise around the handle's rest
  // position.
  engine::Vec2 origin = forceRay ? forceRay->transform().position() : startPos;
  for (int k = 0; k < kRayCount; ++k) {
    auto& ray = world().CreateGameObject("ForceRay" + std::to_string(k), parent);
    ray.transform().SetPosition(origin + engine::Vec2{0, RaySpread(k, h, kRaySpread)});
    forceRays.emplace_back(&ray.AddComponent<ForceRay>());
  }
  InvokeRepeating("Streaks", 0, WindStreaks::kInterval, [this] { EmitStreaks(); });
}

void FanSwitch::Awake() { engine::ColliderPointer::Of(world()); }

void FanSwitch::OnColliderPointerDown(const engine::ColliderPointerEvent& e) {
  clickedPos = e.world;
  offSet = {transform().position().x - clickedPos.x, 0};
}

void FanSwitch::OnColliderPointerDrag(const engine::ColliderPointerEvent& e) {
  mousepos = e.world;
  float a = mousepos.x + offSet.x;
  engine::Vec2 p = transform().position();
  // The handle has no middle positions: the slightest pull past rest snaps it to that side's stop.
  if (a > startPos.x) {
    transform().SetPosition({max, p.y});
    dir = directInt;
  } else if (a < startPos.x) {
    transform().SetPosition({min, p.y});
    dir = -directInt;
  } else {
    dir = 0;
  }
  if (dir != 0) isOn = true;
}

void FanSwitch::OnColliderPointerUp(const engine::ColliderPointerEvent&) {
  // The fan may ride on a moving bar: rest is where the handle sits on it now.
  if (engine::Transform* parent = transform().parent()) {
    // If the bar went from x 2 to 3, a rest of 5 becomes 6, and the stops move with it.
    startPos = startPos + (parent->position() - parentStartPos);
    min = startPos.x + offSetMin;
    max = startPos.x + offsetMax;
    // Updated after the shift is taken, so the next release adds only newer movement.
    parentStartPos = parent->position();
  }
  transform().SetPosition(startPos);
  dir = 0;
  isOn = false;
}

void FanSwitch::Update() {
  if (isExplode) return;
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!physics) return;
  // The rays point along the fan's fixed facing, whichever way the handle is pulled.
  engine::Vec2 along{-float(isFlipped) * float(directInt), 0};
  // dir already holds directInt, so the product cancels it: handle right always pushes right,
  // handle left pushes left. At rest the push is zero, but the rays are still cast and their end
  // points stay current.
  engine::Vec2 push{time().deltaTime * force * float(dir) * float(directInt), 0};
  air_.Push(*physics, forceRays, along, mask_, push);
}

void FanSwitch::FixedUpdate() {
  // A full pull turns the propeller 18 degrees in a 0.02 second step; dir 0 leaves it still.
  if (auto* p = propeller.Get())
    p->transform().SetLocalRotation(p->transform().localRotation() +
                                    time().deltaTime * (-float(dir) * kPropellerDegreesPerSecond));
}

void FanSwitch::EmitStreaks() {
  if (isExplode) {
    CancelInvoke("Streaks");
    return;
  }
  if (dir == 0) return;
  WindStreaks::Of(*this, stonecrisp).Emit(forceRays, dir * isFlipped == -1);
}

}  // namespace game::balloon
