/*
 * Shifts the authored points by the collider's offset and hands them on as a single polygon shape.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ShapeGeometry.h"

namespace engine {

std::optional<std::string> PolygonCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
  std::vector<Vec2> outline;
  outline.reserve(points.size());
  for (Vec2 p : points) outline.push_back(p + offset);
  // Checked before anything is appended, so a bad outline leaves out untouched.
  if (auto problem = ShapeGeometry::CheckOutline(outline)) return problem;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  s.points = std::move(outline);
  out.push_back(std::move(s));
  return std::nullopt;
}

}  // namespace engine
