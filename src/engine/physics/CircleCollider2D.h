#pragma once
// A circle collider of `radius` centred on the offset.
//
// A liquid particle (`liquidParticle`) is one of hundreds of small circles of a liquid. Its
// overlaps with other liquid particles are found by the physics world's own grid instead of
// Box2D sensor contacts (which would cost several times a plain step), and reported through
// the same trigger callbacks. A particle's trigger circle exists only in that grid (queries
// still find it); its solid circle is an ordinary Box2D shape. Two solid particles resting
// on each other report collision enters and exits, not stays.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool liquidParticle = false;

  template <class B>
  static void Reflect(B& b) {
    Collider2D::Reflect(b);
    b.Field("radius", &CircleCollider2D::radius);
    b.Field("liquidParticle", &CircleCollider2D::liquidParticle);
  }
  void SetRadius(float r) {
    radius = r;
    Refresh();
  }
  bool isLiquidParticle() const override { return liquidParticle; }
  std::optional<std::string> BuildShapes(std::vector<ColliderShape>& out) const override;
  const char* shapeField() const override { return "radius"; }
};

}  // namespace engine
