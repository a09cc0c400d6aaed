/*
 * Turns size and offset into one four-corner polygon in local space, or returns a message and
 * leaves the output list as it was.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

std::optional<std::string> BoxCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0 || size.y <= 0)
    return "a box needs a positive size";
  // Size (2, 1) gives h = (1, 0.5), so the corners run counter-clockwise from offset + (-1, -0.5).
  Vec2 h = size * 0.5f;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  s.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
              offset + Vec2{-h.x, h.y}};
  out.push_back(std::move(s));
  return std::nullopt;
}

}  // namespace engine
