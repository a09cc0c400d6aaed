#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

namespace engine {

std::optional<std::string> CapsuleCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0 || size.y <= 0)
    return "a capsule needs a positive size";
  // Work in "along / across" terms, then map back to x / y.
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float along = vertical ? size.y : size.x;
  float across = vertical ? size.x : size.y;
  float r = across * 0.5f;
  // A capsule shorter than it is wide is a circle (as it looks in the editor).
  if (along <= across) {
    ColliderShape c;
    c.kind = ColliderShape::Kind::Circle;
    c.center = offset;
    c.radius = along * 0.5f;
    out.push_back(std::move(c));
    return std::nullopt;
  }
  float half = along * 0.5f - r;  // distance from the centre to each end circle
  auto axis = [&](float a, float b) { return vertical ? Vec2{b, a} : Vec2{a, b}; };
  for (float sign : {-1.0f, 1.0f}) {
    ColliderShape c;
    c.kind = ColliderShape::Kind::Circle;
    c.center = offset + axis(sign * half, 0);
    c.radius = r;
    out.push_back(std::move(c));
  }
  ColliderShape box;
  box.kind = ColliderShape::Kind::Polygon;
  box.points = {offset + axis(-half, -r), offset + axis(half, -r), offset + axis(half, r),
                offset + axis(-half, r)};
  out.push_back(std::move(box));
  return std::nullopt;
}

}  // namespace engine
