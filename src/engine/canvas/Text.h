#pragma once
// A text in its element's box: DejaVu Sans at a size in canvas units, a colour, one of nine
// alignments, an optional outline, wrapping at the box width, and an optional best fit that
// shrinks the size until the text fits the box.

#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let the pointer through to their control

  std::string text;
  float fontSize = 48;
  bool bold = false;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  bool bestFit = false;
  float minFontSize = 16;
  Color outlineColor = Color::Black();
  float outlineWidth = 0;

  void SetText(std::string t) { text = std::move(t); }
  void Draw(UIDrawContext& ctx) override;
  // The size the text is drawn at in a box (best fit applied).
  float FittedSize(Renderer& r, Vec2 box, float scale) const;

 private:
  // The last best-fit answer, so an unchanged text is measured once.
  struct FitCache {
    std::string text;
    Vec2 box;
    float scale = 0, fontSize = 0, result = 0;
    bool bold = false, wrap = false;
  };
  mutable FitCache fit_;

 public:
  template <class B>
  static void Reflect(B& b) {
    Graphic::Reflect(b);
    b.Field("text", &Text::text);
    b.Field("fontSize", &Text::fontSize);
    b.Field("bold", &Text::bold);
    b.Field("alignment", &Text::alignment);
    b.Field("wrap", &Text::wrap);
    b.Field("bestFit", &Text::bestFit);
    b.Field("minFontSize", &Text::minFontSize);
    b.Field("outlineColor", &Text::outlineColor);
    b.Field("outlineWidth", &Text::outlineWidth);
  }
};

}  // namespace engine
