#pragma once
// A filled box: a flat or gradient rectangle, a rounded rectangle, a capsule or an ellipse
// drawn from the built-in vector art, or a named sprite (nine-sliced when it has a border).
// Shapes may carry an outline and a drop shadow. A fill method cuts the image horizontally,
// vertically or radially by `fillAmount` (progress bars, timers).
//
// An image can also show a picture that arrived at run time (SetTexture): drawn in place of the
// sprite or shape while its texture lives, tinted by the colour; once the owner of the texture
// drops it, the image falls back to its own sprite or shape.

#include <memory>
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"
#include "engine/render/PixelTexture.h"

namespace engine {

enum class ImageShape { Rect, RoundRect, Capsule, Ellipse };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

inline const EnumNames<ImageShape>& NamesOf(ImageShape) {
  static const EnumNames<ImageShape> n{{"Rect", ImageShape::Rect},
                                       {"RoundRect", ImageShape::RoundRect},
                                       {"Capsule", ImageShape::Capsule},
                                       {"Ellipse", ImageShape::Ellipse}};
  return n;
}
inline const EnumNames<FillMethod>& NamesOf(FillMethod) {
  static const EnumNames<FillMethod> n{{"None", FillMethod::None},
                                       {"Horizontal", FillMethod::Horizontal},
                                       {"Vertical", FillMethod::Vertical},
                                       {"Radial360", FillMethod::Radial360}};
  return n;
}

class Image : public Graphic {
 public:
  std::string sprite;  // a sprite of the vector art set; empty: draw `shape`
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 24;  // RoundRect, canvas units
  bool sliced = true;       // sprites with a border keep their corners
  bool preserveAspect = false;
  bool gradient = false;  // vertical gradient from gradientColor (bottom) to color (top)
  Color gradientColor = Color::White();
  Color outlineColor = Color::Black();
  float outlineWidth = 0;
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{0, -10};
  FillMethod fillMethod = FillMethod::None;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
  // 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }

  // Shows `texture` (held weakly: its cache owns it); nullptr goes back to the sprite or shape.
  void SetTexture(const std::shared_ptr<const PixelTexture>& texture) { texture_ = texture; }
  // The picture shown, or nullptr once it was dropped.
  std::shared_ptr<const PixelTexture> texture() const { return texture_.lock(); }

  void Draw(UIDrawContext& ctx) override;

  template <class B>
  static void Reflect(B& b) {
    Graphic::Reflect(b);
    b.Field("sprite", &Image::sprite);
    b.Field("shape", &Image::shape);
    b.Field("cornerRadius", &Image::cornerRadius);
    b.Field("sliced", &Image::sliced);
    b.Field("preserveAspect", &Image::preserveAspect);
    b.Field("gradient", &Image::gradient);
    b.Field("gradientColor", &Image::gradientColor);
    b.Field("outlineColor", &Image::outlineColor);
    b.Field("outlineWidth", &Image::outlineWidth);
    b.Field("shadowColor", &Image::shadowColor);
    b.Field("shadowOffset", &Image::shadowOffset);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("fillOrigin", &Image::fillOrigin);
    b.Field("fillClockwise", &Image::fillClockwise);
    b.Field("fillAmount", &Image::fillAmount_);
  }

 private:
  // Fits a `w`:`h` picture into `rc` when preserveAspect is set.
  Rect Fitted(Rect rc, float w, float h) const;

  float fillAmount_ = 1;
  std::weak_ptr<const PixelTexture> texture_;
};

}  // namespace engine
