/*
 * Turns a list of points into coloured triangles and hands them to the renderer. Draw brings the
 * points into world space, then BuildStrip appends a quad per segment, a fan per bend and optional
 * end caps. With an outline the strip is built twice, the wider one first.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace engine {

// An index out of range is ignored; the list never grows here.
void LineRenderer::SetPosition(int index, Vec2 p) {
  if (index >= 0 && index < positionCount()) positions[size_t(index)] = p;
}

Vec2 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[size_t(index)] : Vec2{};
}

namespace {

// A fan of `n` triangles around `c` from direction `from` to `to` (both unit vectors), radius r.
void Fan(Vec2 c, Vec2 from, float sweep, float r, int n, Color color, std::vector<Vertex>& v,
         std::vector<int>& idx) {
  // The sweep is in radians and its sign gives the direction of turn. The n triangles share the
  // centre vertex and need n + 1 rim points.
  if (n <= 0 || r <= 0) return;
  int base = int(v.size());
  v.push_back({c, color, {}});
  float a0 = std::atan2(from.y, from.x);
  for (int i = 0; i <= n; ++i) {
    float a = a0 + sweep * float(i) / float(n);
    v.push_back({c + Vec2{std::cos(a), std::sin(a)} * r, color, {}});
  }
  for (int i = 0; i < n; ++i) idx.insert(idx.end(), {base, base + 1 + i, base + 2 + i});
}

}  // namespace

void LineRenderer::BuildStrip(const std::vector<Vec2>& pts, bool loop, float w0, float w1, Color c0,
                              Color c1, int corner, int cap, std::vector<Vertex>& v,
                              std::vector<int>& idx) {
  size_t n = pts.size();
  if (n < 2) return;
  // A loop has one more segment, from the last point back to the first, hence the modulo on the
  // end index.
  size_t segs = loop ? n : n - 1;
  // Cumulative length, so width and colour blend along the line rather than per point.
  std::vector<float> along(n + 1, 0);
  // Points at 0, 1 and 4 along a line give 0, 1, 4, so the middle one takes a quarter of the
  // blend.
  for (size_t i = 0; i < segs; ++i)
    along[i + 1] = along[i] + Vec2::Distance(pts[i], pts[(i + 1) % n]);
  // Keeps the divisions below defined when all points coincide.
  float total = std::max(1e-6f, along[segs]);
  auto widthAt = [&](size_t i) { return Mathf::LerpUnclamped(w0, w1, along[i] / total) / 2; };
  auto colorAt = [&](size_t i) { return Color::Lerp(c0, c1, along[i] / total); };
  for (size_t i = 0; i < segs; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    Vec2 d = (b - a).Normalized();
    // Repeated points give no direction to offset from, so their segment is dropped.
    if (d.SqrLength() == 0) continue;
    Vec2 nrm{-d.y, d.x};
    float ha = widthAt(i), hb = widthAt(i + 1);
    Color ca = colorAt(i), cb = colorAt(i + 1);
    int base = int(v.size());
    v.push_back({a - nrm * ha, ca, {}});
    v.push_back({b - nrm * hb, cb, {}});
    v.push_back({b + nrm * hb, cb, {}});
    v.push_back({a + nrm * ha, ca, {}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Corners: a round fan closes the gap on the outside of each bend.
  size_t firstCorner = loop ? 0 : 1, lastCorner = loop ? n : n - 1;
  for (size_t i = firstCorner; i < lastCorner; ++i) {
    Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    Vec2 d0 = (cur - prev).Normalized(), d1 = (next - cur).Normalized();
    float turn = Vec2::Cross(d0, d1);
    // Only a straight continuation is skipped: a full reversal also has a cross product near zero,
    // but its dot product is negative.
    if (std::fabs(turn) < 1e-5f && Vec2::Dot(d0, d1) > 0) continue;
    Vec2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
    // The outside of a left turn is the right side (-normal).
    Vec2 from = turn > 0 ? -n0 : n0;
    // Heading right then up gives turn 1, so the fan starts at (0, -1) and sweeps +90 degrees to
    // (1, 0), the next segment's right edge.
    float sweep = std::atan2(turn, Vec2::Dot(d0, d1));
    // Even with corner 0 one triangle fills the gap, giving a flat cut.
    int steps = std::max(1, corner);
    Fan(cur, from, sweep, widthAt(i), steps, colorAt(i), v, idx);
    (void)n1;
  }
  if (!loop && cap > 0) {
    Vec2 d0 = (pts[1] - pts[0]).Normalized(), d1 = (pts[n - 1] - pts[n - 2]).Normalized();
    // Both caps sweep clockwise by half a circle: the first from the right edge round behind the
    // start, the second from the left edge round ahead of the end.
    Fan(pts[0], {d0.y, -d0.x}, -kPi, widthAt(0), cap, colorAt(0), v, idx);
    Fan(pts[n - 1], {-d1.y, d1.x}, -kPi, widthAt(segs), cap, colorAt(segs), v, idx);
  }
}

void LineRenderer::Draw(Renderer& renderer) {
  if (positions.size() < 2) return;
  world_.clear();
  if (useWorldSpace) {
    world_ = positions;
  } else {
    Affine2D m = WorldMatrix();
    for (Vec2 p : positions) world_.push_back(m.Apply(p));
  }
  SortKey key = Key(renderer);
  if (outlineWidth > 0) {
    vertices_.clear();
    indices_.clear();
    Color oc = outlineColor;
    // Twice outlineWidth is added because the width spans both sides. Multiplying the alphas makes
    // the outline fade with the line.
    BuildStrip(world_, loop, startWidth + 2 * outlineWidth, endWidth + 2 * outlineWidth,
               oc.WithAlpha(oc.a * startColor.a), oc.WithAlpha(oc.a * endColor.a),
               std::max(numCornerVertices, 2), numCapVertices, vertices_, indices_);
    renderer.DrawTriangles(vertices_, indices_, kWhiteTexture, key);
  }
  // BuildStrip appends, so the outline's geometry must be cleared first. Both strips use the same
  // key, which leaves submission order to put the line on top.
  vertices_.clear();
  indices_.clear();
  BuildStrip(world_, loop, startWidth, endWidth, startColor, endColor, numCornerVertices,
             numCapVertices, vertices_, indices_);
  renderer.DrawTriangles(vertices_, indices_, kWhiteTexture, key);
}

}  // namespace engine
