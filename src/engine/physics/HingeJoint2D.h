#pragma once
// A hinge: the two bodies turn about the anchor, optionally within limits and driven by a
// motor. Angles in degrees, motor speed in degrees per second.

#include "engine/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public Joint2D {
 public:
  bool useLimits = false;
  float lowerAngle = 0;
  float upperAngle = 0;
  bool useMotor = false;
  float motorSpeed = 0;
  float maxMotorTorque = 10000;

  template <class B>
  static void Reflect(B& b) {
    Joint2D::Reflect(b);
    b.Field("useLimits", &HingeJoint2D::useLimits);
    b.Field("lowerAngle", &HingeJoint2D::lowerAngle);
    b.Field("upperAngle", &HingeJoint2D::upperAngle);
    b.Field("useMotor", &HingeJoint2D::useMotor);
    b.Field("motorSpeed", &HingeJoint2D::motorSpeed);
    b.Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
  }

  // Angle of this body relative to the connected one since the joint was made.
  float jointAngle() const;
  float jointSpeed() const;
  void SetLimits(bool use, float lower, float upper);
  void SetMotor(bool use, float speed, float maxTorque);

 protected:
  b2Joint* CreateJoint(PhysicsWorld& physics, b2Body* a, b2Body* b, Vec2 worldAnchorA,
                       Vec2 worldAnchorB) override;
};

}  // namespace engine
