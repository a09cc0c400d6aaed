/*
 * Casts a ray from the object while the beam is on and draws a line to where it ends. Awake turns
 * the layer names into a mask, and Update calls Cast and raises onHit when something was hit. Cast
 * leaves its result in end_ and hit_, which Draw reads without casting again.
 */
#include "engine/kit/BeamLaser.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BeamLaser::Awake() {
  mask_ = kDefaultRaycastLayers;
  // Names without a layer are skipped, so a list holding only unknown names leaves the mask at 0,
  // not at the default.
  if (!hitLayers.empty()) {
    mask_ = 0;
    for (auto& n : hitLayers) {
      int l = world().layers().NameToLayer(n);
      if (l >= 0) mask_ |= LayerMask{1} << l;
    }
  }
  on_ = startOn;
  end_ = origin();
}

Vec2 BeamLaser::origin() const { return transform().position(); }

void BeamLaser::SetOn(bool on) {
  on_ = on;
  if (!on_) hit_.Reset();
}

bool BeamLaser::Cast() {
  Vec2 from = origin();
  Vec2 dir = transform().TransformDirection(direction).Normalized();
  hit_.Reset();
  // Set before the early return and the loop, so a miss leaves the beam at full length.
  end_ = from + dir * maxDistance;
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics || dir == Vec2{}) return false;
  // The emitter's own colliders do not stop its beam.
  for (const RaycastHit2D& h : physics->RaycastAll(from, dir, maxDistance, mask_)) {
    if (!h.collider || &h.collider->gameObject() == &gameObject()) continue;
    // The first foreign collider in the order RaycastAll returns them ends the beam.
    end_ = h.point;
    hit_ = Ref<Collider2D>(h.collider);
    return true;
  }
  return false;
}

void BeamLaser::Update() {
  if (!on_) return;
  if (Cast())
    if (Collider2D* c = hit_.Get()) onHit(*c, end_);
}

void BeamLaser::Draw(Renderer& r) {
  if (!on_) return;
  SortKey key = Key(r);
  Vec2 pts[2] = {origin(), end_};
  // A soft glow, the beam, and a bright core; a flare where it lands.
  float flicker = 0.85f + 0.15f * std::sin(static_cast<float>(time().time) * 40.0f);
  // The flicker runs from 0.7 to 1.0, so the glow's alpha moves between 0.21 and 0.3 of the
  // colour's own.
  r.DrawPolyline(pts, width * 3, color.WithAlpha(color.a * 0.3f * flicker), key);
  r.DrawPolyline(pts, width, color, key);
  r.DrawPolyline(pts, width * 0.35f, coreColor, key);
  r.DrawCircle(pts[0], width * 1.2f, color, key, 16);
  if (hit_) {
    r.DrawCircle(end_, width * 2.2f * flicker, color.WithAlpha(0.45f), key, 20);
    r.DrawCircle(end_, width * 0.9f, coreColor, key, 16);
  }
}

}  // namespace engine
