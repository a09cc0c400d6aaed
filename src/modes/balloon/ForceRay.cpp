/*
 * Finds what a mover's rays hit and pushes it. ForceRayBundle gathers the origins of the rays
 * still alive, casts them together and hands each ray its hit; ForceRay::Take then records the end
 * point and applies the force.
 */
#include "modes/balloon/ForceRay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::balloon {

void ForceRay::Awake() {
  if (!ray) ray = &gameObject();
  endPos = origin();
}

engine::Vec2 ForceRay::origin() const {
  auto* r = ray.Get();
  const engine::Transform& t = r ? r->transform() : transform();
  // Every ray of every mover asks each frame; most never move.
  uint64_t v = t.version();
  // The transform is compared as well as its version, since `ray` may be pointed at another object
  // whose version happens to match.
  if (&t != originFrom_ || v != originVersion_) {
    origin_ = t.position();
    originFrom_ = &t;
    originVersion_ = v;
  }
  return origin_;
}

bool ForceRay::Take(const engine::RaycastHit2D& hit, engine::Vec2 force, const char* skipTag) {
  // Returning here leaves endPos at the previous hit.
  if (!hit || (skipTag && hit.collider->gameObject().CompareTag(skipTag))) return false;
  endPos = hit.point;
  // Static and kinematic bodies still stop the ray and set endPos, but get no force.
  if (auto* rb = hit.rigidbody)
    if (rb->bodyType == engine::RigidbodyType2D::Dynamic) rb->AddForce(force);
  return true;
}

void ForceRayBundle::Push(engine::PhysicsWorld& physics,
                          const std::vector<engine::Ref<ForceRay>>& rays, engine::Vec2 direction,
                          engine::LayerMask mask, engine::Vec2 force, const char* skipTag) {
  live_.clear();
  origins_.clear();
  for (const auto& ref : rays)
    if (ForceRay* ray = ref.Get()) {
      // Both lists grow together, so hit i belongs to live ray i even when dead references were
      // skipped.
      live_.push_back(ray);
      origins_.push_back(ray->origin());
    }
  bundle_.Cast(physics, origins_, direction, engine::kInfiniteDistance, mask);
  // Casts change nothing in the physics, so pushing after all of them is pushing after each.
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->Take(bundle_.hits()[i], force, skipTag);
}

}  // namespace game::balloon
