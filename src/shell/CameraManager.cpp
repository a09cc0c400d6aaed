/*
 * Steers a single follow camera by changing its target, horizontal framing and position. Calls
 * reach it through virtualCam, which Awake fills from the same object when none was assigned, and
 * they leave the view alone while it is missing. Start adjusts the size once to the screen shape.
 */
#include "shell/CameraManager.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/kit/FollowCamera.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
engine::Camera* CameraOf(const engine::FollowCamera* follow) {
  return follow ? follow->gameObject().GetComponent<engine::Camera>() : nullptr;
}
}  // namespace

void CameraManager::Awake() {
  if (!virtualCam) virtualCam = gameObject().GetComponent<engine::FollowCamera>();
}

float CameraManager::ScreenRatioFactor(engine::Vec2 screenSize) {
  if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
  // A 1080x2400 screen gives 2.222 / 1.778 = 1.25, so the view grows by a quarter; a 1536x2048 one
  // gives 0.75, which is raised to 1 so the view never shrinks.
  float ratio = (screenSize.y / screenSize.x) / kAuthoredAspect;
  return ratio > 1 ? ratio : 1;
}

void CameraManager::Start() {
  engine::Camera* camera = CameraOf(virtualCam.Get());
  if (!camera) return;
  // Multiplies the size in place, so running this twice on one camera would widen the view twice.
  camera->orthographicSize *= ScreenRatioFactor(camera->ScreenSize());
}

float CameraManager::orthographicSize() const {
  engine::Camera* camera = CameraOf(virtualCam.Get());
  return camera ? camera->orthographicSize : 0;
}

void CameraManager::OnStartLevelTunnelix(engine::Transform* characterTarget) {
  targetFollow = characterTarget;
  if (auto* cam = virtualCam.Get()) {
    cam->SetFollowTarget(characterTarget);
    cam->screenX = 0.5f;
  }
}

void CameraManager::ChangeScreenX(bool isRight) {
  if (auto* cam = virtualCam.Get()) cam->screenX = isRight ? kScreenXRight : kScreenXLeft;
}

void CameraManager::SetTargetFollow(engine::Transform* target) {
  if (auto* cam = virtualCam.Get()) cam->SetFollowTarget(target);
}

void CameraManager::FollowNothing() {
  if (auto* cam = virtualCam.Get()) {
    cam->SetFollowTarget(nullptr);
    cam->screenX = 0.5f;
  }
}

void CameraManager::OnStartLevelBrevik(int idRoom, bool tweenPositionCamera) {
  idRoomCurrent = idRoom;
  if (idRoom == 0 && brevik.balloon) targetFollow = brevik.balloon();
  auto* cam = virtualCam.Get();
  // An unset provider or an unknown room yields no height and the camera stays put, though
  // idRoomCurrent has already changed.
  std::optional<float> y = brevik.roomPosY ? brevik.roomPosY(idRoom) : std::nullopt;
  if (!cam || !y) return;
  if (tweenPositionCamera)
    engine::tween::MoveY(cam->transform(), *y, kRoomTweenSeconds).SetEase(engine::Ease::Linear);
  else
    cam->ForceCameraPosition({0, *y}, 0);
}

void CameraManager::CancelCamTween() {
  if (auto* cam = virtualCam.Get()) engine::tween::Kill(cam->transform());
}

}  // namespace game
