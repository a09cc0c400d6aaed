#pragma once
// A polygon collider: one simple outline (convex or not, any number of points), split into
// convex pieces Box2D can simulate.

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  template <class B>
  static void Reflect(B& b) {
    Collider2D::Reflect(b);
    b.Field("points", &PolygonCollider2D::points);
  }
  void SetPoints(std::vector<Vec2> p) {
    points = std::move(p);
    Refresh();
  }
  std::optional<std::string> BuildShapes(std::vector<ColliderShape>& out) const override;
  const char* shapeField() const override { return "points"; }
};

}  // namespace engine
