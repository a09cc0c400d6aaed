/*
 * Creates a weld joint from the shared pinned definition and softens it when frequency is above
 * zero.
 */
#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/JointDef.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

b2Joint* FixedJoint2D::CreateJoint(PhysicsWorld& physics, b2Body* a, b2Body* b, Vec2 anchorA,
                                   Vec2 anchorB) {
  b2WeldJointDef d;
  FillPinnedDef(d, *this, a, b, anchorA, anchorB);
  // Without this call stiffness and damping keep Box2D's zero defaults, which mean a rigid weld.
  if (frequency > 0) b2AngularStiffness(d.stiffness, d.damping, frequency, dampingRatio, a, b);
  return physics.box2d().CreateJoint(&d);
}

}  // namespace engine
