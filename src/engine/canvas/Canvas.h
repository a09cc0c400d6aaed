#pragma once
// The root of a user interface: lays its children out in reference units (1080×1920 by default)
// scaled to the screen, and draws them over the world. Canvases draw in sortingOrder, lowest
// first; the top-most one receives the pointer first.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasSystem;

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  // 0 scales with the screen's width, 1 with its height, between them a blend (log space).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in canvas units (the screen divided by the scale factor).
  Vec2 size() const;
  Vec2 screenSize() const;
  // Pure form of scaleFactor, for layout code and tests.
  static float ScaleFor(Vec2 screen, Vec2 reference, float match);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("referenceResolution", &Canvas::referenceResolution);
    b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    b.Field("sortingOrder", &Canvas::sortingOrder);
  }

 private:
  CanvasSystem* system() const;
};

}  // namespace engine
