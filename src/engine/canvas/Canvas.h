#pragma once
// The root of a user interface: lays its children out in reference units (1080×1920 by default)
// scaled to the screen, and draws them over the world. Canvases draw in sortingOrder, lowest
// first; the top-most one receives the pointer first.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class CanvasSystem;

enum class CanvasScaleMode {
  // The whole reference rectangle fits inside the screen's safe area: the shorter side (relative
  // to the reference) decides, and the longer one shows more canvas. The game's screens use it,
  // so nothing laid out for 1080x1920 is ever cut off, from 3:4 tablets to 9:21 phones.
  Expand,
  // Blends the width and height scales by matchWidthOrHeight (the full screen, in log space).
  MatchWidthOrHeight,
};

inline const EnumNames<CanvasScaleMode>& NamesOf(CanvasScaleMode) {
  static const EnumNames<CanvasScaleMode> n{
      {"Expand", CanvasScaleMode::Expand},
      {"MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight}};
  return n;
}

class Canvas final : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  // MatchWidthOrHeight: 0 scales with the screen's width, 1 with its height, between them a
  // blend (log space).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in canvas units (the screen divided by the scale factor).
  Vec2 size() const;
  Vec2 screenSize() const;
  // Pure forms of scaleFactor, for layout code and tests.
  static float ScaleFor(Vec2 screen, Vec2 reference, float match);
  static float ExpandScaleFor(Vec2 safeSize, Vec2 reference);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("referenceResolution", &Canvas::referenceResolution);
    b.Field("scaleMode", &Canvas::scaleMode);
    b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    b.Field("sortingOrder", &Canvas::sortingOrder);
  }

 private:
  CanvasSystem* system() const;
};

}  // namespace engine
