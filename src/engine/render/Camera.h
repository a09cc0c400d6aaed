#pragma once
// An orthographic camera: the object's position is the view centre, orthographicSize is half
// the height of the view the scene is authored for, and fitAspect that view's width / height
// (9:16 portrait). On any screen the whole authored view stays in sight inside the screen's safe
// area: screens narrower than it fit its width and show more world above and below, wider ones
// fit its height and show more at the sides. The active camera with the highest depth draws the
// world. Screen points are pixels with y up from the bottom-left corner (as Input reports them).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  float orthographicSize = 5;
  // Width / height of the authored view; 0 fits the height alone, whatever the screen.
  float fitAspect = 9.0f / 16.0f;
  Color backgroundColor = Color::Hex(0x8fd3f4);
  int depth = 0;

  // The camera that draws the world: the enabled, active one with the highest depth (the
  // first created among equals); nullptr when the world has none. Cameras register with the
  // renderer while enabled, so this looks at the few cameras, not at every component.
  static Camera* Main(const World& world);

  void OnEnable() override;
  void OnDisable() override;

  // Screen size in pixels: the renderer's surface, or 540x960 with no renderer installed.
  Vec2 ScreenSize() const;
  // The safe part of the screen the authored view is fitted into (pixels, y up).
  Rect SafeRect() const;
  float PixelsPerUnit() const;
  // Where the camera's position appears: the centre of the safe area.
  Vec2 ViewCenterOnScreen() const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // Visible world rectangle (the whole screen).
  Rect ViewRect() const;
  // The authored view in world units (always inside ViewRect).
  Rect AuthoredRect() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("orthographicSize", &Camera::orthographicSize);
    b.Field("fitAspect", &Camera::fitAspect);
    b.Field("backgroundColor", &Camera::backgroundColor);
    b.Field("depth", &Camera::depth);
  }
};

}  // namespace engine
