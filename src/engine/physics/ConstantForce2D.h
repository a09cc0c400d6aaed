#pragma once
// Pushes the body on its object with a constant force (world space) and torque every
// physics step; a balloon rises under one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ConstantForce2D : public Component {
 public:
  Vec2 force{};
  // Force in the object's own axes, turning with it.
  Vec2 relativeForce{};
  float torque = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("force", &ConstantForce2D::force);
    b.Field("relativeForce", &ConstantForce2D::relativeForce);
    b.Field("torque", &ConstantForce2D::torque);
  }

  void FixedUpdate() override;
};

}  // namespace engine
