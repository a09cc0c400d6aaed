#pragma once
// An orthographic camera: the object's position is the view centre, orthographicSize is half
// the visible height in world units. The active camera with the highest depth draws the world.
// Screen points are pixels with y up from the bottom-left corner (as Input reports them).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  float orthographicSize = 5;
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
  float PixelsPerUnit() const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // Visible world rectangle.
  Rect ViewRect() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("orthographicSize", &Camera::orthographicSize);
    b.Field("backgroundColor", &Camera::backgroundColor);
    b.Field("depth", &Camera::depth);
  }
};

}  // namespace engine
