/*
 * Finds the winding of an outline and cuts the outline into triangles. Triangulate reads the sign
 * of SignedArea2 to walk the corners counter-clockwise, the order that its corner test and
 * InTriangle depend on. The result holds indices into the caller's points, so it fits only that
 * list in that order.
 */
#include "engine/kit/Polygon2D.h"

#include <algorithm>

namespace engine::polygon {

float SignedArea2(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return a;
}

namespace {
// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 &&
         Vec2::Cross(a - c, p - c) >= 0;
}
}  // namespace

std::vector<int> Triangulate(const std::vector<Vec2>& p) {
  std::vector<int> out;
  if (p.size() < 3) return out;
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  if (SignedArea2(p) < 0) std::reverse(idx.begin(), idx.end());
  // Each pass clips one ear; a polygon of n points needs n - 3 of them.
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size() && !clipped; ++i) {
      int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (Vec2::Cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      for (int k : idx)
        if (k != ia && k != ib && k != ic && InTriangle(p[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) break;  // self-touching rest: fan it
  }
  // A square first loses the ear (3, 0, 1); the corners 1, 2, 3 that remain make the second
  // triangle here.
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

}  // namespace engine::polygon
