/*
 * Build lays a grid of corner samples around the particles and sums their bumps into it, scaled so
 * that the base threshold reads as 1. The append methods and Sample only read that grid, so one
 * Build can serve several fills at different levels and a surface line. Each append adds to the
 * end of the caller's buffers and offsets its indices by the vertices already there, so calls
 * stack up as layers in call order. After a Build with no particles the grid has no columns and
 * nothing is appended.
 */
#include "engine/render/LiquidMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The bump of one particle: (1 - d²)² inside its reach, d in reaches. The cut at kThreshold
// puts a lone particle's blob edge at about 1.3 radii.
constexpr float kReach = 2.0f;  // in radii
constexpr float kThreshold = 0.33f;
constexpr int kMaxCells = 240;  // per side; coarser cells beyond

// Takes the squared distance, which spares a square root per sample. Value and slope both fall to
// 0 at the reach, so bumps blend without a crease.
float Kernel(float d2) { return d2 >= 1 ? 0 : (1 - d2) * (1 - d2); }
}  // namespace

void LiquidMesh::Build(std::span<const LiquidParticle> ps, float blobScale) {
  field_.clear();
  cols_ = rows_ = 0;
  if (ps.empty()) return;
  float lo_x = 1e30f, lo_y = 1e30f, hi_x = -1e30f, hi_y = -1e30f, minR = 1e30f, maxReach = 0;
  for (const auto& p : ps) {
    // The floor keeps a zero radius from dividing by zero in invReach2. The second loop must use
    // the same formula, or bumps would spill past these bounds.
    float reach = std::max(1e-3f, p.radius * kReach * blobScale);
    lo_x = std::min(lo_x, p.position.x - reach);
    lo_y = std::min(lo_y, p.position.y - reach);
    hi_x = std::max(hi_x, p.position.x + reach);
    hi_y = std::max(hi_y, p.position.y + reach);
    minR = std::min(minR, std::max(1e-3f, p.radius));
    maxReach = std::max(maxReach, reach);
  }
  // A lone bump crosses the threshold at about 0.65 of its reach, so the visible edge lies about
  // 0.35 of a reach inside the bounds: with radius 0.1 and blobScale 1, 0.07 in from 0.2, or 0.13
  // from the centre.
  bodyLow_ = lo_y + maxReach * 0.35f;
  bodyHigh_ = hi_y - maxReach * 0.35f;
  cell_ = minR * 0.5f;
  float span = std::max(hi_x - lo_x, hi_y - lo_y);
  // A span of 24 with radius 0.1 gets cells of 24 / 240 = 0.1 instead of 0.05.
  cell_ = std::max(cell_, span / kMaxCells);
  origin_ = {lo_x - cell_, lo_y - cell_};
  // The origin sits one cell out, and the 3 extra corners leave a margin on the far side too: a
  // span of 8 cells gives 11 corners, the last one cell past the bounds. The outer ring stays 0,
  // so contours above 0 close inside the grid.
  cols_ = int(std::ceil((hi_x - lo_x) / cell_)) + 3;
  rows_ = int(std::ceil((hi_y - lo_y) / cell_)) + 3;
  field_.assign(size_t(cols_) * size_t(rows_), 0.0f);
  const float inv = 1.0f / kThreshold;
  for (const auto& p : ps) {
    float reach = std::max(1e-3f, p.radius * kReach * blobScale);
    float invReach2 = 1.0f / (reach * reach);
    int c0 = std::max(0, int((p.position.x - reach - origin_.x) / cell_));
    int c1 = std::min(cols_ - 1, int((p.position.x + reach - origin_.x) / cell_) + 1);
    int r0 = std::max(0, int((p.position.y - reach - origin_.y) / cell_));
    int r1 = std::min(rows_ - 1, int((p.position.y + reach - origin_.y) / cell_) + 1);
    for (int r = r0; r <= r1; ++r) {
      float dy = origin_.y + r * cell_ - p.position.y;
      float* row = &field_[size_t(r) * size_t(cols_)];
      for (int c = c0; c <= c1; ++c) {
        float dx = origin_.x + c * cell_ - p.position.x;
        row[c] += Kernel((dx * dx + dy * dy) * invReach2) * inv;
      }
    }
  }
}

float LiquidMesh::Sample(Vec2 p) const {
  if (cols_ == 0) return 0;
  float fx = (p.x - origin_.x) / cell_, fy = (p.y - origin_.y) / cell_;
  int c = int(std::floor(fx)), r = int(std::floor(fy));
  // Interpolation needs the corners to the right and above, so the last column and row count as
  // outside.
  if (c < 0 || r < 0 || c >= cols_ - 1 || r >= rows_ - 1) return 0;
  float tx = fx - c, ty = fy - r;
  return Mathf::LerpUnclamped(Mathf::LerpUnclamped(At(c, r), At(c + 1, r), tx),
                              Mathf::LerpUnclamped(At(c, r + 1), At(c + 1, r + 1), tx), ty);
}

namespace {
// Where the field crosses `level` between two corners.
Vec2 Cross(Vec2 a, Vec2 b, float fa, float fb, float level) {
  // Level 1 between 2 and 0.5 gives t = -1 / -1.5, two thirds of the way to b. Nearly equal ends
  // take the midpoint, avoiding a division by almost 0.
  float t = std::fabs(fb - fa) < 1e-9f ? 0.5f : (level - fa) / (fb - fa);
  return Vec2::Lerp(a, b, Mathf::Clamp01(t));
}
}  // namespace

void LiquidMesh::AppendFill(float level, Color top, Color bottom, std::vector<Vertex>& v,
                            std::vector<int>& idx) const {
  if (cols_ < 2 || (top.a <= 0 && bottom.a <= 0)) return;
  const float y0 = bodyLow_, y1 = bodyHigh_;
  auto colorAt = [&](float y) { return Color::Lerp(bottom, top, Mathf::InverseLerp(y0, y1, y)); };
  Vec2 poly[8];
  auto emit = [&](const Vec2* pts, int n) {
    int base = int(v.size());
    for (int i = 0; i < n; ++i) v.push_back({pts[i], colorAt(pts[i].y), {}});
    // A fan from the first point, which works because the cell polygons are convex.
    for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
  };
  for (int r = 0; r + 1 < rows_; ++r) {
    // Whole cells in a row merge into one quad: the inside of a body costs two triangles a
    // row instead of two a cell (the gradient is vertical, so nothing is lost).
    int runStart = -1;
    auto flushRun = [&](int end) {
      if (runStart < 0) return;
      Vec2 q[4] = {Corner(runStart, r), Corner(end, r), Corner(end, r + 1),
                   Corner(runStart, r + 1)};
      emit(q, 4);
      runStart = -1;
    };
    for (int c = 0; c + 1 < cols_; ++c) {
      // Corners counter-clockwise from the bottom-left.
      float f[4] = {At(c, r), At(c + 1, r), At(c + 1, r + 1), At(c, r + 1)};
      bool in[4] = {f[0] >= level, f[1] >= level, f[2] >= level, f[3] >= level};
      int count = in[0] + in[1] + in[2] + in[3];
      if (count == 4) {
        if (runStart < 0) runStart = c;
        continue;
      }
      flushRun(c);
      if (count == 0) continue;
      Vec2 p[4] = {Corner(c, r), Corner(c + 1, r), Corner(c + 1, r + 1), Corner(c, r + 1)};
      bool saddle = count == 2 && in[0] == in[2];
      // Two opposite corners inside are ambiguous, so the mean decides: 1.5, 0.2, 1.5, 0.2 average
      // 0.85 and stay apart at level 1; with 1.9 for 1.5 the mean is 1.05 and they join.
      // AppendSurface must use the same test for its line to follow the body's edge.
      float centre = (f[0] + f[1] + f[2] + f[3]) / 4;
      if (saddle && centre < level) {
        // Two separate corners: a triangle at each.
        for (int k = 0; k < 4; ++k) {
          if (!in[k]) continue;
          int prev = (k + 3) % 4, next = (k + 1) % 4;
          Vec2 tri[3] = {p[k], Cross(p[k], p[next], f[k], f[next], level),
                         Cross(p[prev], p[k], f[prev], f[k], level)};
          emit(tri, 3);
        }
        continue;
      }
      // Inside corners and edge crossings, taken in order, form the outline: 3 points for one
      // corner, up to 6 for a joined saddle.
      int n = 0;
      for (int k = 0; k < 4; ++k) {
        int next = (k + 1) % 4;
        if (in[k]) poly[n++] = p[k];
        if (in[k] != in[next]) poly[n++] = Cross(p[k], p[next], f[k], f[next], level);
      }
      emit(poly, n);
    }
    flushRun(cols_ - 1);
  }
}

void LiquidMesh::AppendSurface(float width, Color top, Color edge, std::vector<Vertex>& v,
                               std::vector<int>& idx) const {
  if (cols_ < 2 || width <= 0) return;
  const float level = 1.0f;
  const float hw = width / 2;
  auto segment = [&](Vec2 a, Vec2 b, Vec2 outward) {
    Vec2 d = b - a;
    float len = d.Length();
    if (len < 1e-6f) return;
    d = d / len;
    // Lengthened by half the width so neighbouring segments overlap at the joints.
    a -= d * (hw * 0.5f);
    b += d * (hw * 0.5f);
    Vec2 n{-d.y * hw, d.x * hw};
    // For a normalised outward, 0.45 means about 27 degrees above the horizontal.
    Color col = outward.y > 0.45f ? top : edge;
    int base = int(v.size());
    v.push_back({a - n, col, {}});
    v.push_back({b - n, col, {}});
    v.push_back({b + n, col, {}});
    v.push_back({a + n, col, {}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  for (int r = 0; r + 1 < rows_; ++r) {
    for (int c = 0; c + 1 < cols_; ++c) {
      float f[4] = {At(c, r), At(c + 1, r), At(c + 1, r + 1), At(c, r + 1)};
      bool in[4] = {f[0] >= level, f[1] >= level, f[2] >= level, f[3] >= level};
      int count = in[0] + in[1] + in[2] + in[3];
      if (count == 0 || count == 4) continue;
      Vec2 p[4] = {Corner(c, r), Corner(c + 1, r), Corner(c + 1, r + 1), Corner(c, r + 1)};
      // Outward is down the field's gradient.
      Vec2 grad{(f[1] + f[2]) - (f[0] + f[3]), (f[2] + f[3]) - (f[0] + f[1])};
      Vec2 outward = (-grad).Normalized();
      Vec2 cross[4];
      int crossEdge[4], n = 0;
      for (int k = 0; k < 4; ++k) {
        int next = (k + 1) % 4;
        if (in[k] != in[next]) {
          crossEdge[n] = k;
          cross[n++] = Cross(p[k], p[next], f[k], f[next], level);
        }
      }
      if (n == 2) {
        segment(cross[0], cross[1], outward);
      } else if (n == 4) {
        // Saddle: pair the crossings so the lines go round the inside corners (joined
        // centre) or cut them off (separate centre).
        float centre = (f[0] + f[1] + f[2] + f[3]) / 4;
        bool joined = centre >= level;
        bool startsInside = in[crossEdge[0]];
        // With corners 0 and 2 inside, the crossings run bottom, right, top, left. Joined pairs
        // bottom with right and top with left, cutting off outside corners 1 and 3; separate pairs
        // bottom with left and right with top, cutting off 0 and 2.
        if (joined != startsInside) {
          segment(cross[0], cross[3], outward);
          segment(cross[1], cross[2], outward);
        } else {
          segment(cross[0], cross[1], outward);
          segment(cross[2], cross[3], outward);
        }
      }
    }
  }
}

}  // namespace engine
