#pragma once
// Fits a screen to the device's shape: on screens wider than 9:16 the canvas scales with the
// screen's height, on narrower ones with its width, so the play area's frame never overflows.

#include "engine/canvas/Canvas.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class CanvasAdapter : public engine::Component {
 public:
  static constexpr float kPortraitRatio = 0.5625f;  // 9:16

  engine::Ref<engine::Canvas> canvasScaler;
  float width = 0, height = 0;  // screen pixels, read at creation

  void Awake() override;
  // The match (0 width, 1 height) for a screen of this size.
  static float MatchFor(float screenWidth, float screenHeight);

  template <class B>
  static void Reflect(B& b) {
    b.Field("canvasScaler", &CanvasAdapter::canvasScaler);
  }
};

}  // namespace game::escape
