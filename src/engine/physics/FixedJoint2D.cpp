#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

b2Joint* FixedJoint2D::CreateJoint(PhysicsWorld& physics, b2Body* a, b2Body* b, Vec2 anchorA,
                                   Vec2 anchorB) {
  b2WeldJointDef d;
  d.bodyA = a;
  d.bodyB = b;
  d.localAnchorA = a->GetLocalPoint({anchorA.x, anchorA.y});
  d.localAnchorB = b->GetLocalPoint({anchorB.x, anchorB.y});
  d.referenceAngle = b->GetAngle() - a->GetAngle();
  d.collideConnected = enableCollision;
  if (frequency > 0) b2AngularStiffness(d.stiffness, d.damping, frequency, dampingRatio, a, b);
  d.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
  return physics.box2d().CreateJoint(&d);
}

}  // namespace engine
