/*
 * Turns switch calls into wind. The switch handlers set isOn and directional; Update reads them to
 * spin the blades and push what the rays hit, while a repeating timer reads them to draw streaks.
 * Start must run first, as it builds the rays and the layer mask both rely on. isExplode ends both
 * the push and the streaks.
 */
#include "modes/balloon/Fan.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/ForceRay.h"
#include "modes/balloon/LayerMaskNames.h"
#include "modes/balloon/SpriteHeight.h"
#include "modes/balloon/WindStreaks.h"

namespace game::balloon {

void Fan::Start() {
  stonecrisp = "wind_texture";
  mask_ = MaskOfLayerNames(world(), layerMaskFan, "Fan.layerMaskFan");
  engine::Transform* parent = transform().parent();
  isFlipped = parent && parent->localScale().x < 0;
  // Remembered as the full size: the spin overwrites the y scale, and switching off restores it
  // from here.
  if (auto* g = graphic.Get()) graphicScale_ = g->localScale();
  float h = SpriteWorldHeight(GetComponent<engine::SpriteRenderer>());
  engine::Transform* rayParent = forceRayParent ? forceRayParent.Get() : &transform();
  // The rays are children of a parent that may be scaled; place them in world units.
  for (int k = 0; k < kRayCount; ++k) {
    auto& ray = world().CreateGameObject("ForceRay" + std::to_string(k), rayParent);
    engine::Vec2 local = isHorizontal ? engine::Vec2{0, RaySpread(k, h, kRaySpread)}
                                      : engine::Vec2{RaySpread(k, h, kRaySpread), 0};
    ray.transform().SetPosition(transform().position() + local);
    forceRays.emplace_back(&ray.AddComponent<ForceRay>());
  }
  InvokeRepeating("Streaks", 0, WindStreaks::kInterval, [this] { EmitStreaks(); });
}

void Fan::TurnOn(int direction) {
  isOn = true;
  directional = direction;
}

void Fan::OnSwitchExit() {
  isOn = false;
  spinDegrees_ = 0;
  if (auto* g = graphic.Get()) g->SetLocalScale(graphicScale_);
}

engine::Vec2 Fan::RayDirection() const {
  if (isHorizontal) return isFlipped ? engine::Vec2{-1, 0} : engine::Vec2{1, 0};
  return isFlipped ? engine::Vec2{0, -1} : engine::Vec2{0, 1};
}

void Fan::Update() {
  if (!isOn || isExplode) return;
  PlaySound("Fan");
  if (auto* g = graphic.Get()) {
    // speedFan is seconds per turn: 0.2 gives 1800 degrees a second, five turns. Zero or less
    // counts as 1, which avoids dividing by zero.
    spinDegrees_ += float(directional) * 360.0f * time().deltaTime / (speedFan > 0 ? speedFan : 1);
    // The factor turns degrees into radians. At 60 degrees the blades show half their height, at
    // 90 none, and at 180 they are upside down.
    float squash = std::cos(spinDegrees_ * 0.017453292f);
    g->SetLocalScale({graphicScale_.x, graphicScale_.y * squash});
  }
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!physics) return;
  float f = time().deltaTime * force * PushSign();
  engine::Vec2 push = isHorizontal ? engine::Vec2{f, 0} : engine::Vec2{0, f};
  // The rays keep facing the same way when the fan sucks; only the push changes sign. A ray that
  // meets a bullet first pushes nothing.
  air_.Push(*physics, forceRays, RayDirection(), mask_, push, "bullet");
}

void Fan::EmitStreaks() {
  if (isExplode) {
    // The timer cancels itself at its first tick after the explosion.
    CancelInvoke("Streaks");
    return;
  }
  if (!isOn) return;
  WindStreaks::Of(*this, stonecrisp).Emit(forceRays, directional == 1);
}

}  // namespace game::balloon
