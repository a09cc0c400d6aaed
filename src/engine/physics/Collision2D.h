#pragma once
// What a contact callback is told about a collision. Pointers are valid for the duration of
// the callback only; keep a Ref if you need the other object later.

#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  Vec2 point;
  // Points from the other collider towards this one: the direction this object is pushed.
  Vec2 normal;
  float separation = 0;  // negative while the shapes overlap
};

struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // this object's own collider in the contact
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, if it has one
  Rigidbody2D* otherRigidbody = nullptr;  // this collider's body, if it has one
  // Velocity of the other body relative to this one, before the step solved the contact
  // (for stays and exits: now). A particle falling at 3 m/s onto a resting floor sees (0, +3).
  Vec2 relativeVelocity;
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  GameObject& gameObject() const;  // the other collider's object
};

}  // namespace engine
