#pragma once
// An edge collider: a line through `points` (two or more), solid from both sides. Used for
// ground lines and thin walls.

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

  template <class B>
  static void Reflect(B& b) {
    Collider2D::Reflect(b);
    b.Field("points", &EdgeCollider2D::points);
  }
  void SetPoints(std::vector<Vec2> p) {
    points = std::move(p);
    Refresh();
  }
  std::optional<std::string> BuildShapes(std::vector<ColliderShape>& out) const override;
  const char* shapeField() const override { return "points"; }
};

}  // namespace engine
