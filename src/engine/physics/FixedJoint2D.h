#pragma once
// Holds the two bodies together as one (a weld), optionally springy.

#include "engine/physics/Joint2D.h"

namespace engine {

class FixedJoint2D : public Joint2D {
 public:
  float frequency = 0;  // 0: rigid
  float dampingRatio = 0;

  template <class B>
  static void Reflect(B& b) {
    Joint2D::Reflect(b);
    b.Field("frequency", &FixedJoint2D::frequency);
    b.Field("dampingRatio", &FixedJoint2D::dampingRatio);
  }

 protected:
  b2Joint* CreateJoint(PhysicsWorld& physics, b2Body* a, b2Body* b, Vec2 worldAnchorA,
                       Vec2 worldAnchorB) override;
};

}  // namespace engine
