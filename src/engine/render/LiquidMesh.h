#pragma once
// Turns a cloud of liquid particles into smooth blobs: every particle adds a smooth bump to a
// density field sampled on a grid, and marching squares cut the field at a threshold into a
// filled mesh and its surface line. Overlapping particles merge into one body with no seams
// and no doubled alpha, which translucent water needs, and it costs the same in every renderer.

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct LiquidParticle {
  Vec2 position;
  float radius = 0.1f;
};

class LiquidMesh {
 public:
  // Samples the field of `particles` (each reaches 2 radii, scaled by blobScale).
  void Build(std::span<const LiquidParticle> particles, float blobScale = 1.0f);
  // Appends the region where the field is at least `level` × the base threshold, coloured
  // from `top` at the top of the body to `bottom` at its bottom.
  void AppendFill(float level, Color top, Color bottom, std::vector<Vertex>& v,
                  std::vector<int>& idx) const;
  void AppendFill(float level, Color color, std::vector<Vertex>& v, std::vector<int>& idx) const {
    AppendFill(level, color, color, v, idx);
  }
  // Appends the surface line at the base threshold, `width` wide: `top` where it faces up,
  // `edge` elsewhere.
  void AppendSurface(float width, Color top, Color edge, std::vector<Vertex>& v,
                     std::vector<int>& idx) const;
  // Field value at a point (for tests): ≥ 1 inside the blob at the base threshold.
  float Sample(Vec2 p) const;
  bool empty() const { return cols_ == 0; }
  int cellCount() const { return (cols_ - 1) * (rows_ - 1); }

 private:
  float At(int c, int r) const { return field_[size_t(r) * size_t(cols_) + size_t(c)]; }
  Vec2 Corner(int c, int r) const { return {origin_.x + c * cell_, origin_.y + r * cell_}; }

  std::vector<float> field_;  // normalised: the base threshold is 1
  int cols_ = 0, rows_ = 0;
  float cell_ = 0.05f;
  Vec2 origin_;
  float bodyLow_ = 0, bodyHigh_ = 0;  // about where the body's bottom and top edges are
};

}  // namespace engine
