/*
 * Turns a closed outline into triangle indices when the object wakes or the outline is replaced,
 * then on each draw maps the outline to world space and fills it with those indices. The indices
 * are positions in points, so the two must change together, which SetPoints takes care of. The
 * edge line is drawn from the same outline, one sort order above the fill.
 */
#include "engine/kit/PathTerrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/kit/Polygon2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PathTerrain::Awake() {
  triangles_ = polygon::Triangulate(points);
  if (addCollider && !GetComponent<Collider2D>() && points.size() >= 3)
    gameObject().AddComponent<PolygonCollider2D>().SetPoints(points);
}

void PathTerrain::SetPoints(std::vector<Vec2> outline) {
  points = std::move(outline);
  triangles_ = polygon::Triangulate(points);
  if (auto* c = GetComponent<PolygonCollider2D>()) c->SetPoints(points);
}

void PathTerrain::Draw(Renderer& r) {
  if (points.size() < 3 || triangles_.empty()) return;
  Affine2D m = WorldMatrix();
  SortKey key = Key(r);
  float top = points[0].y, bottom = points[0].y;
  for (Vec2 p : points) {
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  std::vector<Vertex> v;
  v.reserve(points.size());
  for (Vec2 p : points) {
    // The highest point gets fill and the lowest fillBottom; an outline without height would
    // divide by zero, so it takes 0.
    float t = top > bottom ? (top - p.y) / (top - bottom) : 0;
    v.push_back({m.Apply(p), Color::Lerp(material.fill, material.fillBottom, t), {}});
  }
  r.DrawTriangles(v, triangles_, kWhiteTexture, key);
  if (material.edgeWidth <= 0) return;
  // The top edge: runs of edges that face up, drawn as one line each.
  bool ccw = polygon::SignedArea2(points) > 0;
  std::vector<Vec2> run;
  auto flush = [&] {
    if (run.size() >= 2)
      r.DrawPolyline(run, material.edgeWidth, material.edge, {key.space, key.layer, key.order + 1});
    run.clear();
  };
  size_t n = points.size();
  // Start after an edge that does not face up, so runs are not split at index 0.
  size_t start = 0;
  auto facesUp = [&](size_t i) {
    Vec2 a = points[i], b = points[(i + 1) % n];
    Vec2 d = (b - a).Normalized();
    // Outward is to the right of travel on a counter-clockwise outline and to the left on a
    // clockwise one: a counter-clockwise top edge running (-1, 0) gives the normal (0, 1).
    Vec2 normal = ccw ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
    return normal.y >= material.edgeFacing;
  };
  for (size_t i = 0; i < n; ++i)
    if (!facesUp(i)) {
      start = (i + 1) % n;
      break;
    }
  for (size_t k = 0; k < n; ++k) {
    size_t i = (start + k) % n;
    if (facesUp(i)) {
      if (run.empty()) run.push_back(m.Apply(points[i]));
      run.push_back(m.Apply(points[(i + 1) % n]));
    } else {
      flush();
    }
  }
  flush();
}

}  // namespace engine
