/*
 * Draws a text in its element's box, first shrinking the font when best fit is on. Draw derives
 * the screen scale from the node's transform and asks FittedSize for a size in canvas units.
 * FittedSize measures at that scale and remembers its last answer.
 */
#include "engine/canvas/Text.h"

#include <cmath>

namespace engine {

float Text::FittedSize(Renderer& r, Vec2 box, float scale) const {
  if (!bestFit || box.x <= 0 || box.y <= 0 || scale <= 0) return fontSize;
  if (fit_.result > 0 && fit_.text == text && fit_.box == box && fit_.scale == scale &&
      fit_.fontSize == fontSize && fit_.bold == bold && fit_.wrap == wrap)
    return fit_.result;
  // Measured in screen pixels at the drawn scale, since glyph metrics do not scale linearly.
  float size = fontSize;
  // Each pass shrinks by the tighter axis with a 2% margin, but at most by half: size 48 with k =
  // 0.5 becomes 24, not 23.52.
  for (int i = 0; i < 12 && size > minFontSize; ++i) {
    TextStyle s;
    s.pixelSize = size * scale;
    s.bold = bold;
    Vec2 m = r.MeasureText(text, s, wrap ? box.x * scale : 0);
    float kx = m.x > 0 ? box.x * scale / m.x : 1, ky = m.y > 0 ? box.y * scale / m.y : 1;
    float k = std::min(kx, ky);
    if (k >= 1) break;
    size = std::max(minFontSize, size * std::max(0.5f, k * 0.98f));
  }
  fit_ = {text, box, scale, fontSize, size, bold, wrap};
  return size;
}

void Text::Draw(UIDrawContext& ctx) {
  if (text.empty() || fontSize <= 0) return;
  const Rect& rc = ctx.node.rect;
  // The root of the area scale gives one factor even for uneven scaling: 2 by 8 gives 4.
  float scale = std::sqrt(std::fabs(ctx.node.toScreen.Determinant()));
  TextStyle s;
  s.pixelSize = FittedSize(ctx.renderer, {rc.width, rc.height}, scale);
  s.bold = bold;
  s.color = DrawColor(ctx.alpha);
  s.outlineColor = outlineColor * stateTint;
  s.outlineColor.a *= ctx.alpha;
  s.outlineWidth = outlineWidth;
  s.align = alignment;
  s.wrap = wrap;
  ctx.renderer.DrawText(text, s, ctx.node.toScreen * Affine2D::Translate({rc.x, rc.y}),
                        {rc.width, rc.height}, ctx.key);
}

}  // namespace engine
