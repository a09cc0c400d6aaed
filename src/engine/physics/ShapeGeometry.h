#pragma once
// Geometry checks and splitting for collider shapes, so nothing Box2D would reject (or assert
// on) ever reaches it: outlines are checked for enough distinct points, area and
// self-crossing, and split into convex pieces of at most 8 vertices.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShapeGeometry {
  // Shorter edges than this are welded away (Box2D's linear slop).
  static constexpr float kMinEdge = 0.005f;
  // Smallest area of a convex piece, in square metres.
  static constexpr float kMinArea = 1e-6f;
  static constexpr int kMaxPolygonVertices = 8;

  static bool TooClose(Vec2 a, Vec2 b) { return (a - b).SqrLength() < kMinEdge * kMinEdge; }

  // A closed outline: finite, at least 3 distinct points, some area, no crossing edges.
  static std::optional<std::string> CheckOutline(const std::vector<Vec2>& points);
  // An open line: finite, at least 2 points and one edge of some length.
  static std::optional<std::string> CheckPolyline(const std::vector<Vec2>& points);

  // Signed area (positive for counter-clockwise outlines).
  static float SignedArea(const std::vector<Vec2>& points);
  static bool IsConvex(const std::vector<Vec2>& ccwPoints);

  // Splits a checked outline into counter-clockwise convex pieces of 3..8 vertices. Fails
  // with a message when the outline (after welding) has no usable piece.
  static std::optional<std::string> ConvexPieces(const std::vector<Vec2>& outline,
                                                 std::vector<std::vector<Vec2>>& pieces);
};

}  // namespace engine
