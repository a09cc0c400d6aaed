#pragma once
// Builds the triangles of canvas images: axis-aligned cells (a plain quad or the nine cells
// of a sliced texture) with uv and colour at each corner, cut by a fill (a half-plane or a
// radial wedge) and emitted in screen pixels.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Renderer.h"

namespace engine {

struct UIVertex {
  Vec2 p;
  Vec2 uv;
  Color c;
};

struct UIFill {
  int method = 0;  // 0 none, 1 horizontal, 2 vertical, 3 radial
  int origin = 0;
  bool clockwise = true;
  float amount = 1;
  Rect rect;  // the box the fill is measured on
};

class UIMesh {
 public:
  // Colours of the mesh: `top` at the rectangle's top edge, `bottom` at its bottom edge.
  struct Colors {
    Color top = Color::White(), bottom = Color::White();
    float y0 = 0, y1 = 1;  // the span the gradient runs over
    Color At(float y) const { return Color::Lerp(bottom, top, Mathf::InverseLerp(y0, y1, y)); }
  };

  // A plain quad over `r` with uv (u0,v0) at the top-left and (u1,v1) at the bottom-right.
  void AddQuad(Rect r, float u0, float v0, float u1, float v1, const Colors& colors);
  // Nine cells: corners of insets l, b, rt, t (units of `r`) mapped to the texture's insets
  // (fractions of the uv span). Insets larger than the box shrink evenly.
  void AddSliced(Rect r, const float (&inset)[4], const float (&uvInset)[4], float u0, float v0,
                 float u1, float v1, const Colors& colors);

  // Cuts every cell by the fill and appends the triangles in screen pixels.
  void Emit(const UIFill& fill, const Affine2D& toScreen, std::vector<Vertex>& vertices,
            std::vector<int>& indices) const;

  void Clear() { cells_.clear(); }
  bool empty() const { return cells_.empty(); }

 private:
  struct Cell {
    UIVertex v[4];  // bottom-left, bottom-right, top-right, top-left
  };
  std::vector<Cell> cells_;
};

}  // namespace engine
