#pragma once
// The city's camera: the player drags it sideways (never up or down), a press that starts on
// a panel does not drag, and the drag stops at the ends of the city so the street never runs
// out under the player's finger. On screens narrower than 9:16 the view is widened to keep the
// 9:16 width, so a whole block always shows.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSingleton.h"

namespace game::decor {

class CameraCityDecor : public engine::Component, public engine::WorldSingleton<CameraCityDecor> {
 public:
  static constexpr float kWidestAspect = 0.5625f;  // 9:16
  static constexpr float kDragPerPixel = 0.0075f;

  float defaultSizeCam = 9.8f;               // half-height of the view on 9:16 and wider
  engine::Ref<engine::Transform> vitualCam;  // the rig that moves (default: this object)
  // The rig's x stays within these: the centres of the first and the last area.
  float minX = 0;
  float maxX = 0;
  bool isClick = false;

  void Start() override;
  void LateUpdate() override;

  // The half-height that keeps the 9:16 width on a screen of this width / height.
  static float OrthoSizeFor(float aspect, float defaultSize);
  // The rig's x after a drag of dxPixels, within [minX, maxX].
  float DraggedX(float x, float dxPixels) const;
  void SetCamPos(engine::Vec2 position);

  template <class B>
  static void Reflect(B& b) {
    b.Field("defaultSizeCam", &CameraCityDecor::defaultSizeCam);
    b.Field("vitualCam", &CameraCityDecor::vitualCam);
    b.Field("minX", &CameraCityDecor::minX);
    b.Field("maxX", &CameraCityDecor::maxX);
  }

 private:
  engine::Transform& rig() { return vitualCam ? *vitualCam.Get() : transform(); }
  engine::Vec2 lastPointer_;
};

}  // namespace game::decor
