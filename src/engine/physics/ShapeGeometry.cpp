/*
 * Checks collider outlines and open lines, and cuts a closed outline into convex pieces the
 * physics engine can take. The checks and the splitter return nullopt on success and a readable
 * message on failure. ConvexPieces tests neither for non-finite points nor for crossing edges, so
 * CheckOutline has to pass first. Splitting welds close points, drops straight corners, turns the
 * outline counter-clockwise, then fans it or clips ears and merges them, and filters the result.
 * Nothing is kept between calls.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Drops points too close to the previous one (and the last when it closes onto the first).
std::vector<Vec2> Weld(const std::vector<Vec2>& in, bool closed) {
  std::vector<Vec2> out;
  // Each point is measured against the last one kept, not the last one read, so a run of tiny
  // steps cannot vanish altogether: with x at 0, 0.003 and 0.006 the middle point goes, and the
  // third stays because it is 0.006 from the first.
  for (Vec2 p : in)
    if (out.empty() || !ShapeGeometry::TooClose(out.back(), p)) out.push_back(p);
  if (closed)
    while (out.size() > 1 && ShapeGeometry::TooClose(out.front(), out.back())) out.pop_back();
  return out;
}

// Drops points lying on the line through their neighbours.
std::vector<Vec2> DropCollinear(std::vector<Vec2> pts) {
  bool changed = true;
  // Removing a point gives its neighbours a new corner, so the scan restarts after each erase. It
  // stops at three points, so a flat triangle can come back and callers still have to check the
  // area.
  while (changed && pts.size() > 3) {
    changed = false;
    for (size_t i = 0; i < pts.size() && pts.size() > 3; ++i) {
      Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      float cross = Vec2::Cross(b - a, c - b);
      float scale = (b - a).Length() * (c - b).Length();
      // Cross divided by both lengths is the sine of the turn, which makes the limit independent
      // of the shape's size. For (0,0), (1,0), (2,0) the cross is 0 and the middle point goes.
      if (std::fabs(cross) <= 1e-6f * std::max(scale, 1e-12f)) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return pts;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto orient = [](Vec2 p, Vec2 q, Vec2 r) { return Vec2::Cross(q - p, r - p); };
  float d1 = orient(c, d, a), d2 = orient(c, d, b), d3 = orient(a, b, c), d4 = orient(a, b, d);
  // A proper crossing needs a and b strictly on opposite sides of line cd, and c and d strictly on
  // opposite sides of line ab.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  // Touching or overlapping collinear pieces also make the outline unusable.
  auto onSeg = [](Vec2 p, Vec2 q, Vec2 r) {
    // Only a bounding box test, which is enough because it is asked only about points already
    // found to be nearly on the segment's line.
    return std::min(p.x, q.x) - 1e-7f <= r.x && r.x <= std::max(p.x, q.x) + 1e-7f &&
           std::min(p.y, q.y) - 1e-7f <= r.y && r.y <= std::max(p.y, q.y) + 1e-7f;
  };
  const float eps = 1e-9f;
  if (std::fabs(d1) < eps && onSeg(c, d, a)) return true;
  if (std::fabs(d2) < eps && onSeg(c, d, b)) return true;
  if (std::fabs(d3) < eps && onSeg(a, b, c)) return true;
  if (std::fabs(d4) < eps && onSeg(a, b, d)) return true;
  return false;
}

// Every point within a hair of the line through the first point and the one farthest from it.
bool OnOneLine(const std::vector<Vec2>& pts) {
  Vec2 a = pts.front(), far = a;
  for (Vec2 p : pts)
    if ((p - a).SqrLength() > (far - a).SqrLength()) far = p;
  Vec2 dir = far - a;
  float len = dir.Length();
  if (len <= 0) return true;
  // Cross over length is the distance from the line. The tolerance grows with the extent but never
  // falls below 1e-4: with the farthest point 10 away, 0.001 is allowed.
  for (Vec2 p : pts)
    if (std::fabs(Vec2::Cross(dir, p - a)) / len > 1e-4f * std::max(len, 1.0f)) return false;
  return true;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float c1 = Vec2::Cross(b - a, p - a), c2 = Vec2::Cross(c - b, p - b),
        c3 = Vec2::Cross(a - c, p - c);
  // Expects a counter-clockwise triangle. Points on its border count as inside, so ear clipping
  // also refuses a triangle that merely touches another vertex.
  return c1 >= 0 && c2 >= 0 && c3 >= 0;
}

using Piece = std::vector<int>;  // vertex indices, counter-clockwise

bool PieceConvex(const Piece& piece, const std::vector<Vec2>& v) {
  std::vector<Vec2> pts;
  for (int i : piece) pts.push_back(v[static_cast<size_t>(i)]);
  return ShapeGeometry::IsConvex(pts);
}

// Joins two pieces that share an edge when the result stays convex and small enough.
bool TryMerge(Piece& p, const Piece& q, const std::vector<Vec2>& v) {
  for (size_t i = 0; i < p.size(); ++i) {
    int a = p[i], b = p[(i + 1) % p.size()];
    for (size_t j = 0; j < q.size(); ++j) {
      // Both pieces run counter-clockwise, so a shared edge appears as a to b in one and as b to a
      // in the other.
      if (q[j] != b || q[(j + 1) % q.size()] != a) continue;
      Piece merged;
      // Walks all of p from b round to a, then adds q without the two shared vertices. With p
      // {0,1,2} and q {0,2,3} the shared edge is 2-0 and the result is {0,1,2,3}.
      for (size_t k = 0; k < p.size(); ++k) merged.push_back(p[(i + 1 + k) % p.size()]);
      for (size_t k = 2; k < q.size(); ++k) merged.push_back(q[(j + k) % q.size()]);
      if (static_cast<int>(merged.size()) > ShapeGeometry::kMaxPolygonVertices) return false;
      if (!PieceConvex(merged, v)) return false;
      p = std::move(merged);
      return true;
    }
  }
  return false;
}

}  // namespace

float ShapeGeometry::SignedArea(const std::vector<Vec2>& pts) {
  float a = 0;
  // Shoelace sum, with the last point wrapping to the first. The unit square adds up to 2, halved
  // to 1.
  for (size_t i = 0; i < pts.size(); ++i) a += Vec2::Cross(pts[i], pts[(i + 1) % pts.size()]);
  return a * 0.5f;
}

// Looks at the turn in each corner only, so the answer holds for a counter-clockwise outline that
// does not cross itself; a clockwise one fails.
bool ShapeGeometry::IsConvex(const std::vector<Vec2>& pts) {
  if (pts.size() < 3) return false;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
    // The small negative margin lets straight corners and rounding noise pass.
    if (Vec2::Cross(b - a, c - b) < -1e-7f) return false;
  }
  return true;
}

std::optional<std::string> ShapeGeometry::CheckOutline(const std::vector<Vec2>& points) {
  // Runs before the other tests because comparisons with NaN are false and would let such a point
  // slip through them.
  for (Vec2 p : points)
    if (!Finite(p)) return "a polygon point is not a number";
  if (points.size() < 3) return "a polygon needs at least 3 points";
  auto pts = Weld(points, true);
  if (pts.size() < 3) return "a polygon needs at least 3 distinct points";
  if (OnOneLine(pts)) return "the polygon's points lie on one line (no area)";
  // A self-crossing outline (a bow tie) can have no net area too; say what is wrong with it.
  for (size_t i = 0; i < pts.size(); ++i)
    for (size_t j = i + 2; j < pts.size(); ++j) {
      // Adjacent edges share a point and would be reported as touching. In a quad only edge pairs
      // 0-2 and 1-3 are compared.
      if (i == 0 && j == pts.size() - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(pts[i], pts[i + 1], pts[j], pts[(j + 1) % pts.size()]))
        return "the polygon's edges cross each other";
    }
  if (std::fabs(SignedArea(pts)) < kMinArea) return "the polygon has no area";
  return std::nullopt;
}

std::optional<std::string> ShapeGeometry::CheckPolyline(const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!Finite(p)) return "an edge point is not a number";
  if (points.size() < 2) return "an edge needs at least 2 points";
  // Welding as an open line keeps a last point that returns to the first, so a line may end where
  // it began.
  if (Weld(points, false).size() < 2) return "an edge needs two points apart";
  return std::nullopt;
}

std::optional<std::string> ShapeGeometry::ConvexPieces(const std::vector<Vec2>& outline,
                                                       std::vector<std::vector<Vec2>>& pieces) {
  auto v = DropCollinear(Weld(outline, true));
  if (v.size() < 3 || std::fabs(SignedArea(v)) < kMinArea) return "the shape has no area";
  // IsConvex, the ear test and TryMerge all rely on counter-clockwise order.
  if (SignedArea(v) < 0) std::reverse(v.begin(), v.end());

  std::vector<Piece> parts;
  if (IsConvex(v)) {
    Piece all(v.size());
    for (size_t i = 0; i < v.size(); ++i) all[i] = static_cast<int>(i);
    if (all.size() <= kMaxPolygonVertices) {
      parts.push_back(std::move(all));
    } else {
      // A fan from the first point, at most 8 points per piece.
      for (size_t start = 1; start + 1 < all.size(); start += kMaxPolygonVertices - 2) {
        // Each piece holds point 0 and up to seven rim points. Starts advance by 6, so
        // neighbouring pieces share a rim point and leave no gap: 12 points give 0,1..7 and
        // 0,7..11.
        Piece p{0};
        for (size_t k = start; k < all.size() && p.size() < kMaxPolygonVertices; ++k)
          p.push_back(all[k]);
        parts.push_back(std::move(p));
      }
    }
  } else {
    // Ear clipping, then greedy merging of neighbouring triangles into convex pieces.
    std::vector<int> idx(v.size());
    for (size_t i = 0; i < v.size(); ++i) idx[i] = static_cast<int>(i);
    size_t guard = 0;
    // Each round cuts off one ear or returns the error, and the search restarts because the cut
    // changes both neighbouring corners.
    while (idx.size() > 3 && guard++ < v.size() * v.size()) {
      bool clipped = false;
      for (size_t i = 0; i < idx.size(); ++i) {
        int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
            ic = idx[(i + 1) % idx.size()];
        Vec2 a = v[static_cast<size_t>(ia)], b = v[static_cast<size_t>(ib)],
             c = v[static_cast<size_t>(ic)];
        if (Vec2::Cross(b - a, c - b) <= 0) continue;  // reflex corner
        bool inside = false;
        for (int k : idx)
          if (k != ia && k != ib && k != ic &&
              PointInTriangle(v[static_cast<size_t>(k)], a, b, c)) {
            inside = true;
            break;
          }
        if (inside) continue;
        // Keeping the order previous, tip, next leaves the triangle counter-clockwise, as merging
        // needs.
        parts.push_back({ia, ib, ic});
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      if (!clipped) return "the polygon cannot be split into convex pieces";
    }
    if (idx.size() == 3) parts.push_back({idx[0], idx[1], idx[2]});
    bool merged = true;
    // A grown piece may fit one it could not join before, so the search restarts after each merge.
    // Every merge removes a piece, which ends the loop.
    while (merged) {
      merged = false;
      for (size_t i = 0; i < parts.size() && !merged; ++i)
        for (size_t j = i + 1; j < parts.size() && !merged; ++j)
          if (TryMerge(parts[i], parts[j], v)) {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
            merged = true;
          }
    }
  }

  for (auto& part : parts) {
    std::vector<Vec2> pts;
    for (int i : part) pts.push_back(v[static_cast<size_t>(i)]);
    // Merging accepts straight corners, so they are taken out here once more.
    pts = DropCollinear(pts);
    // Slivers left by clipping add nothing to the shape.
    if (pts.size() < 3 || SignedArea(pts) < kMinArea) continue;
    bool shortEdge = false;
    for (size_t i = 0; i < pts.size(); ++i)
      shortEdge |= TooClose(pts[i], pts[(i + 1) % pts.size()]);
    // Cuts made by the splitter are edges that welding never measured, so their length is tested
    // here.
    if (shortEdge) continue;
    // Pieces are appended without clearing the vector, so the caller must pass an empty one for
    // the check below to mean anything.
    pieces.push_back(std::move(pts));
  }
  if (pieces.empty()) return "the shape is too thin to simulate";
  return std::nullopt;
}

}  // namespace engine
