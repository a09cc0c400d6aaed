#pragma once
// Text in the world (floating "+10", level labels): drawn with the UI font at `fontSize` world
// units per line, anchored at the object by its alignment, rotating and scaling with it.

#include <string>

#include "engine/render/Drawable.h"

namespace engine {

class TextRenderer : public Drawable {
 public:
  std::string text;
  float fontSize = 0.5f;  // world units
  bool bold = true;
  Color color = Color::White();
  Color outlineColor = Color::Hex(0x3b2f4a);
  float outlineWidth = 0.05f;  // world units; 0 for none
  TextAlign alignment = TextAlign::MiddleCenter;

  TextRenderer() { sortingLayer = "Effects"; }
  void Draw(Renderer& renderer) override;

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("text", &TextRenderer::text);
    b.Field("fontSize", &TextRenderer::fontSize);
    b.Field("bold", &TextRenderer::bold);
    b.Field("color", &TextRenderer::color);
    b.Field("outlineColor", &TextRenderer::outlineColor);
    b.Field("outlineWidth", &TextRenderer::outlineWidth);
    b.Field("alignment", &TextRenderer::alignment);
  }
};

}  // namespace engine
