#pragma once
// What the Box2D definitions of the pinned joints (hinge, fixed) share: the two bodies, the
// anchors in each body's frame, the bodies' angle between them as it is now, whether they
// may collide, and the joint component the Box2D joint belongs to.

#include <cstdint>

#include <box2d/box2d.h>

#include "engine/physics/Joint2D.h"

namespace engine {

template <class Def>
void FillPinnedDef(Def& d, const Joint2D& joint, b2Body* a, b2Body* b, Vec2 anchorA, Vec2 anchorB) {
  d.bodyA = a;
  d.bodyB = b;
  d.localAnchorA = a->GetLocalPoint({anchorA.x, anchorA.y});
  d.localAnchorB = b->GetLocalPoint({anchorB.x, anchorB.y});
  d.referenceAngle = b->GetAngle() - a->GetAngle();
  d.collideConnected = joint.enableCollision;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&joint);
}

}  // namespace engine
