#pragma once
// Surface of a collider: how much it grips and how much it bounces.

namespace engine {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;

  bool operator==(const PhysicsMaterial2D&) const = default;
  template <class B>
  static void Reflect(B& b) {
    b.Field("friction", &PhysicsMaterial2D::friction);
    b.Field("bounciness", &PhysicsMaterial2D::bounciness);
  }
};

}  // namespace engine
