#pragma once
// Keeps the anchors at `distance` apart: rigid, a spring (frequency > 0), or a rope that only
// stops them from moving further apart (maxDistanceOnly).

#include "engine/physics/Joint2D.h"

namespace engine {

class DistanceJoint2D : public Joint2D {
 public:
  float distance = 1;
  // Takes the distance between the anchors when the joint is first made.
  bool autoConfigureDistance = true;
  bool maxDistanceOnly = false;
  // Spring: oscillations per second (0 = rigid) and damping ratio (0 none, 1 critical).
  float frequency = 0;
  float dampingRatio = 0;

  template <class B>
  static void Reflect(B& b) {
    Joint2D::Reflect(b);
    b.Field("distance", &DistanceJoint2D::distance);
    b.Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance);
    b.Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
    b.Field("frequency", &DistanceJoint2D::frequency);
    b.Field("dampingRatio", &DistanceJoint2D::dampingRatio);
  }

  void SetDistance(float d);

 protected:
  b2Joint* CreateJoint(PhysicsWorld& physics, b2Body* a, b2Body* b, Vec2 worldAnchorA,
                       Vec2 worldAnchorB) override;
  void ResetConfiguration() override { distanceConfigured_ = false; }

 private:
  bool distanceConfigured_ = false;
};

}  // namespace engine
