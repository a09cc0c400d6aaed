/*
 * Produces a single circle piece from radius and offset once both are known to be finite and the
 * radius is above zero.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

std::optional<std::string> CircleCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
  if (!std::isfinite(radius) || radius <= 0) return "a circle needs a positive radius";
  // CheckFields tests the offset before it gets here, so this matters to direct callers of
  // BuildShapes.
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return "the offset is not a number";
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = offset;
  s.radius = radius;
  out.push_back(std::move(s));
  return std::nullopt;
}

}  // namespace engine
