/*
 * Sizes the city view once in Start, then moves the camera rig by pointer drags in LateUpdate or
 * directly through SetCamPos. Both ways clamp x between minX and maxX, whichever of the two is
 * larger. Drags leave y alone.
 */
#include "decor/CameraCityDecor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/PlatformAccess.h"

namespace game::decor {

// At an aspect of 0.45 a default of 9.8 becomes 0.5625 / 0.45 * 9.8 = 12.25. An unknown aspect,
// passed as 0, keeps the default.
float CameraCityDecor::OrthoSizeFor(float aspect, float defaultSize) {
  if (aspect <= 0 || aspect >= kWidestAspect) return defaultSize;
  return kWidestAspect / aspect * defaultSize;
}

// The rig moves against the pointer: 100 pixels to the right takes x down by 0.75.
float CameraCityDecor::DraggedX(float x, float dxPixels) const {
  return std::clamp(x - dxPixels * kDragPerPixel, std::min(minX, maxX), std::max(minX, maxX));
}

void CameraCityDecor::Start() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera && vitualCam) camera = vitualCam->gameObject().GetComponent<engine::Camera>();
  if (!camera) return;
  engine::Vec2 screen = camera->ScreenSize();
  // The size is worked out here, so the engine's own fitting is turned off: it would widen
  // the view a second time.
  camera->fitAspect = 0;
  camera->orthographicSize = OrthoSizeFor(screen.y > 0 ? screen.x / screen.y : 0, defaultSizeCam);
}

void CameraCityDecor::LateUpdate() {
  auto* input = world().Get<engine::Input>();
  if (!input) return;
  if (!input->GetMouseButton(0) || IsPointerOverUI(world())) {
    isClick = false;
    return;
  }
  engine::Vec2 p = input->mousePosition();
  // The first held frame only records the pointer, so a stale position cannot make the view jump.
  if (isClick) {
    engine::Transform& t = rig();
    engine::Vec2 at = t.position();
    t.SetPosition({DraggedX(at.x, p.x - lastPointer_.x), at.y});
  }
  isClick = true;
  lastPointer_ = p;
}

void CameraCityDecor::SetCamPos(engine::Vec2 position) {
  rig().SetPosition(
      {std::clamp(position.x, std::min(minX, maxX), std::max(minX, maxX)), position.y});
}

}  // namespace game::decor
