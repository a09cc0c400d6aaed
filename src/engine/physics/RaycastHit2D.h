#pragma once
// One result of a ray or shape cast. Pointers are valid until objects are next destroyed
// (the end of the frame); a hit converts to false when nothing was hit.

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;     // where the ray or the cast shape first touches the collider
  Vec2 normal;    // surface normal at the point, facing the caster
  Vec2 centroid;  // the cast shape's centre at the hit (the point for rays)
  float distance = 0;
  float fraction = 0;  // distance / cast length

  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;
};

}  // namespace engine
