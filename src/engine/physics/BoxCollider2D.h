#pragma once
// A rectangle collider of `size` centred on the offset.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  template <class B>
  static void Reflect(B& b) {
    Collider2D::Reflect(b);
    b.Field("size", &BoxCollider2D::size);
  }
  void SetSize(Vec2 s) {
    size = s;
    Refresh();
  }
  std::optional<std::string> BuildShapes(std::vector<ColliderShape>& out) const override;
  const char* shapeField() const override { return "size"; }
};

}  // namespace engine
