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
  return r ? r->transform().position() : transform().position();
}

bool ForceRay::Push(engine::PhysicsWorld& physics, engine::Vec2 direction, engine::LayerMask mask,
                    engine::Vec2 force, const char* skipTag) {
  engine::RaycastHit2D hit = physics.Raycast(origin(), direction, engine::kInfiniteDistance, mask);
  if (!hit || (skipTag && hit.collider->gameObject().CompareTag(skipTag))) return false;
  endPos = hit.point;
  if (auto* rb = hit.rigidbody)
    if (rb->bodyType == engine::RigidbodyType2D::Dynamic) rb->AddForce(force);
  return true;
}

}  // namespace game::balloon
