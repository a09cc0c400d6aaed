/*
 * Creates a revolute joint and adjusts it while it runs, converting between the component's
 * degrees and Box2D's radians. Setters store the fields first and then patch the live joint if
 * there is one, so values set before creation are picked up by CreateJoint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/JointDef.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

b2Joint* HingeJoint2D::CreateJoint(PhysicsWorld& physics, b2Body* a, b2Body* b, Vec2 anchorA,
                                   Vec2 anchorB) {
  b2RevoluteJointDef d;
  FillPinnedDef(d, *this, a, b, anchorA, anchorB);
  d.enableLimit = useLimits;
  // Box2D expects lower <= upper, so swapped limits are sorted: 45 and -45 become -45 to 45
  // degrees.
  d.lowerAngle = std::min(lowerAngle, upperAngle) * kDeg2Rad;
  d.upperAngle = std::max(lowerAngle, upperAngle) * kDeg2Rad;
  d.enableMotor = useMotor;
  d.motorSpeed = motorSpeed * kDeg2Rad;
  // A negative torque becomes zero, which leaves the motor without any drive.
  d.maxMotorTorque = std::max(0.0f, maxMotorTorque);
  return physics.box2d().CreateJoint(&d);
}

float HingeJoint2D::jointAngle() const {
  // The downcast relies on CreateJoint of this class making revolute joints.
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointSpeed() * kRad2Deg : 0.0f;
}

void HingeJoint2D::SetLimits(bool use, float lower, float upper) {
  useLimits = use;
  lowerAngle = lower;
  upperAngle = upper;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) {
    j->EnableLimit(use);
    j->SetLimits(std::min(lower, upper) * kDeg2Rad, std::max(lower, upper) * kDeg2Rad);
    // Box2D leaves sleeping bodies out of solving, so the body is woken to act on the new limits.
    j->GetBodyB()->SetAwake(true);
  }
}

void HingeJoint2D::SetMotor(bool use, float speed, float maxTorque) {
  useMotor = use;
  motorSpeed = speed;
  maxMotorTorque = maxTorque;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint())) {
    j->EnableMotor(use);
    j->SetMotorSpeed(speed * kDeg2Rad);
    j->SetMaxMotorTorque(std::max(0.0f, maxTorque));
    j->GetBodyB()->SetAwake(true);
  }
}

}  // namespace engine
