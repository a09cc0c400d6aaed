/*
 * Shifts the points by the offset and emits one segment per neighbouring pair, so three distinct
 * points give two segments.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/ShapeGeometry.h"

namespace engine {

std::optional<std::string> EdgeCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
  std::vector<Vec2> line;
  for (Vec2 p : points) line.push_back(p + offset);
  if (auto problem = ShapeGeometry::CheckPolyline(line)) return problem;
  // Adding to i, not subtracting from the unsigned size, keeps an empty line from wrapping around.
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (ShapeGeometry::TooClose(line[i], line[i + 1])) continue;  // repeated point
    ColliderShape s;
    s.kind = ColliderShape::Kind::Segment;
    s.points = {line[i], line[i + 1]};
    out.push_back(std::move(s));
  }
  return std::nullopt;
}

}  // namespace engine
