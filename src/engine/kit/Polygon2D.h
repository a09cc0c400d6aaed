#pragma once
// Small polygon helpers for the kit's ground and water shapes.

#include <vector>

#include "engine/core/Math.h"

namespace engine::polygon {

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(const std::vector<Vec2>& p);
// Triangles (index triples) of a simple polygon of either winding, by ear clipping.
std::vector<int> Triangulate(const std::vector<Vec2>& p);

}  // namespace engine::polygon
