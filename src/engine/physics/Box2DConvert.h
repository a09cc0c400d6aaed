#pragma once
// What every file of the physics service that talks to Box2D needs: our vectors to Box2D's and
// back, and the collider a Box2D fixture was made for (kept in its user data).

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

inline b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
inline Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

}  // namespace engine
