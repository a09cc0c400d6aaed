/*
 * Passes the level's camera settings on to a follow camera: its targets, axes, offset and window.
 * It holds the camera by reference without keeping state of its own, and each call does nothing
 * once the camera is gone.
 */
#include "modes/pinpull/FollowCameraRig.h"

#include <algorithm>

#include "engine/kit/FollowCamera.h"

namespace game::pinpull {

FollowCameraRig::FollowCameraRig(engine::FollowCamera& camera) : camera_(&camera) {}

void FollowCameraRig::SetFollowEnabled(bool enabled) {
  if (camera_) camera_->SetEnabled(enabled);
}

void FollowCameraRig::ClearTargets() {
  if (camera_) camera_->RemoveAllCameraTargets();
}

void FollowCameraRig::SetFirstTarget(engine::Transform& target, float influenceX,
                                     float influenceY) {
  if (!camera_) return;
  auto& list = camera_->cameraTargets;
  // Removes an earlier entry for the same target, so it is not listed twice with its influence
  // added up. The other targets keep their order behind it.
  std::erase_if(list, [&](const engine::CameraTarget& t) { return t.target.Get() == &target; });
  engine::CameraTarget first;
  first.target = &target;
  first.influenceH = influenceX;
  first.influenceV = influenceY;
  list.insert(list.begin(), first);
}

void FollowCameraRig::SetSingleTarget(engine::Transform& target, float influenceX,
                                      float influenceY) {
  if (!camera_) return;
  // Unlike SetFirstTarget, this drops the other targets, leaving the camera to follow this one
  // alone.
  camera_->RemoveAllCameraTargets();
  camera_->AddCameraTarget(target, influenceX, influenceY);
}

void FollowCameraRig::SetFollowAxes(bool horizontal, bool vertical) {
  if (!camera_) return;
  camera_->followHorizontal = horizontal;
  camera_->followVertical = vertical;
}

void FollowCameraRig::SetHorizontalOffset(float offset) {
  if (camera_) camera_->offset.x = offset;
}

void FollowCameraRig::SetWindow(engine::Vec2 size) {
  if (camera_) camera_->cameraWindow = size;
}

}  // namespace game::pinpull
