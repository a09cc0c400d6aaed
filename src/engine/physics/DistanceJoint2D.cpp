/*
 * Builds the Box2D distance joint and passes later length changes on to the live one. The first
 * creation may measure the distance from the anchors; distanceConfigured_ then holds that value
 * through rebuilds until ResetConfiguration clears it.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

b2Joint* DistanceJoint2D::CreateJoint(PhysicsWorld& physics, b2Body* a, b2Body* b, Vec2 anchorA,
                                      Vec2 anchorB) {
  if (autoConfigureDistance && !distanceConfigured_) distance = Vec2::Distance(anchorA, anchorB);
  distanceConfigured_ = true;
  b2DistanceJointDef d;
  d.Initialize(a, b, {anchorA.x, anchorA.y}, {anchorB.x, anchorB.y});
  float len = std::max(distance, b2_linearSlop);
  d.length = len;
  // A distance of 3 gives limits 0 to 3 for a rope and 3 to 3 otherwise.
  d.minLength = maxDistanceOnly ? 0.0f : len;
  d.maxLength = len;
  d.collideConnected = enableCollision;
  if (frequency > 0) b2LinearStiffness(d.stiffness, d.damping, frequency, dampingRatio, a, b);
  // Stored as a Joint2D pointer, as FillPinnedDef does, so every joint kind reads back the same
  // way.
  d.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
  return physics.box2d().CreateJoint(&d);
}

void DistanceJoint2D::SetDistance(float dist) {
  distance = dist;
  // Keeps the explicit distance even if Refresh later clears distanceConfigured_.
  autoConfigureDistance = false;
  distanceConfigured_ = true;
  if (auto* j = static_cast<b2DistanceJoint*>(joint())) {
    float len = std::max(dist, b2_linearSlop);
    j->SetLength(len);
    j->SetMaxLength(len);
    j->SetMinLength(maxDistanceOnly ? 0.0f : len);
    j->GetBodyB()->SetAwake(true);
  }
}

}  // namespace engine
