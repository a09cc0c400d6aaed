#pragma once
// Fits the in-game screen to the device's shape: on screens wider than 9:16 the canvas scales
// with the screen's height, on narrower ones with its width, so the play area's frame never
// overflows. It sits on the escape in-game screen, which lives on the shared screen stack's
// canvas; so it adapts that canvas only while the screen is up and gives the canvas its own
// scaling back when the screen closes (popups and other modes keep theirs).

#include "engine/canvas/Canvas.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class CanvasAdapter : public engine::Component {
 public:
  static constexpr float kPortraitRatio = 0.5625f;  // 9:16

  // The canvas to adapt; when unset, the one on this object or the nearest one above it.
  engine::Ref<engine::Canvas> canvasScaler;
  float width = 0, height = 0;  // screen pixels, read at creation

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The match (0 width, 1 height) for a screen of this size.
  static float MatchFor(float screenWidth, float screenHeight);

  template <class B>
  static void Reflect(B& b) {
    b.Field("canvasScaler", &CanvasAdapter::canvasScaler);
  }

 private:
  // The canvas's own scaling, given back on disable.
  engine::CanvasScaleMode savedMode_ = engine::CanvasScaleMode::Expand;
  float savedMatch_ = 0.5f;
  bool applied_ = false;
};

}  // namespace game::escape
