/*
 * Builds a text style from the component's fields, in world units, and draws it with the object's
 * world matrix.
 */
#include "engine/render/TextRenderer.h"

namespace engine {

void TextRenderer::Draw(Renderer& renderer) {
  if (text.empty() || color.a <= 0) return;
  TextStyle style;
  style.pixelSize = fontSize;
  style.bold = bold;
  style.color = color;
  // The outline fades with the text: outline alpha 0.8 at text alpha 0.5 is drawn at 0.4.
  style.outlineColor = outlineColor.WithAlpha(outlineColor.a * color.a);
  style.outlineWidth = outlineWidth;
  style.align = alignment;
  renderer.DrawText(text, style, WorldMatrix(), {}, Key(renderer));
}

}  // namespace engine
