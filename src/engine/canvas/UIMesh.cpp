/*
 * Collects textured, coloured rectangles as cells and turns them into triangles, cut to the filled
 * part of a box. AddQuad and AddSliced append cells in local coordinates, with y growing upwards.
 * Emit asks FillPieces for convex regions, clips each cell against each region, and writes what
 * remains as triangle fans in screen coordinates. Cells stay stored afterwards, so one mesh can be
 * emitted again with another fill or transform.
 */
#include "engine/canvas/UIMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Poly = std::vector<UIVertex>;

// Position, uv and colour share one t, so a cut edge keeps the texture and gradient where they
// were.
UIVertex LerpVertex(const UIVertex& a, const UIVertex& b, float t) {
  return {Vec2::Lerp(a.p, b.p, t), Vec2::Lerp(a.uv, b.uv, t), Color::Lerp(a.c, b.c, t)};
}

// Keeps the part of a convex polygon where dot(n, p) >= d.
Poly ClipHalfPlane(const Poly& in, Vec2 n, float d) {
  Poly out;
  if (in.empty()) return out;
  for (size_t i = 0; i < in.size(); ++i) {
    const UIVertex& a = in[i];
    const UIVertex& b = in[(i + 1) % in.size()];
    float da = Vec2::Dot(n, a.p) - d, db = Vec2::Dot(n, b.p) - d;
    if (da >= 0) out.push_back(a);
    // The edge crosses the line, so da and db differ in sign and the divisor is not zero. With da
    // = 3 and db = -1 the new corner lies at t = 0.75.
    if ((da >= 0) != (db >= 0)) out.push_back(LerpVertex(a, b, da / (da - db)));
  }
  return out;
}

struct HalfPlane {
  Vec2 n;
  float d;
};

// The pieces of a fill, each an intersection of half-planes (convex).
std::vector<std::vector<HalfPlane>> FillPieces(const UIFill& f) {
  std::vector<std::vector<HalfPlane>> pieces;
  float amount = Mathf::Clamp01(f.amount);
  const Rect& r = f.rect;
  if (f.method == 0 || amount >= 1) {
    // A piece without planes clips nothing, so cells pass whole; returning no pieces at all, as
    // below, draws nothing.
    pieces.push_back({});
    return pieces;
  }
  if (amount <= 0) return pieces;
  if (f.method == 1) {
    // For a box from x = 0 to 100 and amount 0.25, origin 1 keeps x >= 75. Otherwise the negated
    // normal turns the test into x <= 25.
    if (f.origin == 1)
      pieces.push_back({{{1, 0}, r.x + r.width * (1 - amount)}});
    else
      pieces.push_back({{{-1, 0}, -(r.x + r.width * amount)}});
    return pieces;
  }
  if (f.method == 2) {
    if (f.origin == 1)
      pieces.push_back({{{0, 1}, r.y + r.height * (1 - amount)}});
    else
      pieces.push_back({{{0, -1}, -(r.y + r.height * amount)}});
    return pieces;
  }
  // Radial: wedges of at most 90 degrees from the origin side, turning the fill's way.
  static const float kStart[4] = {-90, 0, 90, 180};
  float start = kStart[std::clamp(f.origin, 0, 3)];
  // Amount 0.5 sweeps 180 degrees, built from wedges of 0-45, 45-135 and 135-180 degrees past the
  // start.
  float sweep = 360 * amount;
  Vec2 c = r.Center();
  // Pieces meet on diagonals rather than on the axes through the centre: the rasteriser
  // leaves hairline gaps between triangles that share an edge lying on a pixel boundary.
  for (float done = 0, next = 45; done < sweep - 1e-4f; done = next, next += 90) {
    float end = std::min(sweep, next);
    float a = start + (f.clockwise ? -done : done);
    float b = start + (f.clockwise ? -end : end);
    if (f.clockwise) std::swap(a, b);  // a..b counter-clockwise
    Vec2 da{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
    Vec2 db{std::cos(b * kDeg2Rad), std::sin(b * kDeg2Rad)};
    // na points to the counter-clockwise side of ray a and nb to the clockwise side of ray b, so
    // both tests hold just between the rays. This needs the a..b order set above and a wedge under
    // 180 degrees.
    Vec2 na{-da.y, da.x}, nb{db.y, -db.x};
    pieces.push_back({{na, Vec2::Dot(na, c)}, {nb, Vec2::Dot(nb, c)}});
  }
  return pieces;
}

}  // namespace

void UIMesh::AddQuad(Rect r, float u0, float v0, float u1, float v1, const Colors& colors) {
  if (r.width <= 0 || r.height <= 0) return;
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  Cell cell{{{{x0, y0}, {u0, v1}, colors.At(y0)},
             {{x1, y0}, {u1, v1}, colors.At(y0)},
             {{x1, y1}, {u1, v0}, colors.At(y1)},
             {{x0, y1}, {u0, v0}, colors.At(y1)}}};
  cells_.push_back(cell);
}

void UIMesh::AddSliced(Rect r, const float (&inset)[4], const float (&uvInset)[4], float u0,
                       float v0, float u1, float v1, const Colors& colors) {
  if (r.width <= 0 || r.height <= 0) return;
  float l = inset[0], b = inset[1], rt = inset[2], t = inset[3];
  // One factor serves both axes, so corners keep their proportions. Insets of 30 and 30 in a width
  // of 40 give k = 2/3: each becomes 20 and the middle column vanishes.
  float k = 1;
  if (l + rt > r.width) k = std::min(k, r.width / (l + rt));
  if (b + t > r.height) k = std::min(k, r.height / (b + t));
  float xs[4] = {r.x, r.x + l * k, r.x + r.width - rt * k, r.x + r.width};
  float ys[4] = {r.y, r.y + b * k, r.y + r.height - t * k, r.y + r.height};
  float du = u1 - u0, dv = v1 - v0;
  float us[4] = {u0, u0 + du * uvInset[0], u1 - du * uvInset[2], u1};
  // v grows downwards in the texture: the bottom row is v1.
  float vs[4] = {v1, v1 - dv * uvInset[1], v0 + dv * uvInset[3], v0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips rows and columns with no extent, left by zero insets or by insets that fill the box.
      if (xs[i + 1] - xs[i] <= 1e-5f || ys[j + 1] - ys[j] <= 1e-5f) continue;
      Cell cell{{{{xs[i], ys[j]}, {us[i], vs[j]}, colors.At(ys[j])},
                 {{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}, colors.At(ys[j])},
                 {{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}, colors.At(ys[j + 1])},
                 {{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}, colors.At(ys[j + 1])}}};
      cells_.push_back(cell);
    }
}

void UIMesh::Emit(const UIFill& fill, const Affine2D& toScreen, std::vector<Vertex>& vertices,
                  std::vector<int>& indices) const {
  auto pieces = FillPieces(fill);
  for (const Cell& cell : cells_) {
    for (const auto& planes : pieces) {
      Poly poly(cell.v, cell.v + 4);
      for (const HalfPlane& h : planes) poly = ClipHalfPlane(poly, h.n, h.d);
      // Cuts through a corner repeat it; zero-area triangles upset the rasteriser.
      Poly clean;
      for (const UIVertex& v : poly)
        if (clean.empty() || (v.p - clean.back().p).SqrLength() > 1e-8f) clean.push_back(v);
      while (clean.size() > 1 && (clean.front().p - clean.back().p).SqrLength() <= 1e-8f)
        clean.pop_back();
      poly = std::move(clean);
      if (poly.size() < 3) continue;
      // Indices count from the vertices already in the buffer, so several meshes can append to the
      // same one.
      int base = int(vertices.size());
      for (const UIVertex& v : poly) vertices.push_back({toScreen.Apply(v.p), v.c, v.uv});
      // A fan from the first corner works because clipping a rectangle by half-planes leaves it
      // convex. Four corners give triangles 0-1-2 and 0-2-3.
      for (size_t i = 1; i + 1 < poly.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + int(i));
        indices.push_back(base + int(i) + 1);
      }
    }
  }
}

}  // namespace engine
