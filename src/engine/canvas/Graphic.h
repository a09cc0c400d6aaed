#pragma once
// Base of everything the canvas draws (images, texts). A graphic fills its element's
// rectangle; `raycastTarget` makes it catch the pointer for the controls above it.

#include "engine/canvas/RectTransform.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// What a graphic needs to draw itself this frame.
struct UIDrawContext {
  Renderer& renderer;
  const UINode& node;
  float alpha;  // the combined canvas-group alpha
  SortKey key;
};

class Graphic : public Component {
 public:
  bool raycastTarget = true;
  // Multiplied into the colour by the control that owns the graphic (pressed, disabled).
  Color stateTint = Color::White();

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  virtual void Draw(UIDrawContext& ctx) = 0;
  // Whether a point of the element's own space (origin at the pivot) hits the graphic.
  virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }
  Color DrawColor(float alpha) const {
    Color c = color_ * stateTint;
    c.a *= alpha;
    return c;
  }

  template <class B>
  static void Reflect(B& b) {
    b.Field("color", &Graphic::color_);
    b.Field("raycastTarget", &Graphic::raycastTarget);
  }

 protected:
  Color color_ = Color::White();
};

}  // namespace engine
