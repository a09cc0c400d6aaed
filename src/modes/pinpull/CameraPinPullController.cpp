/*
 * Moves and zooms the scene camera with tweens and switches its follow rig off and on around them,
 * so that the two do not compete for the position. MoveToCharacter plays the intro or loss shot,
 * ControlFollowPlayer hands over to the WaitCam routine, and MoveCameraBack glides to the origin
 * and then starts play. Position tweens belong to the transform and size tweens to this component,
 * so either kind can be killed alone.
 */
#include "modes/pinpull/CameraPinPullController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "engine/kit/FollowCamera.h"
#include "engine/render/Camera.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/FollowCameraRig.h"
#include "modes/pinpull/FollowRig.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"

namespace game::pinpull {

namespace tw = engine::tween;

// Constructor and destructor are defined here because the header only forward-declares
// FollowCameraRig, and unique_ptr needs the complete type to delete it.
CameraPinPullController::CameraPinPullController() = default;
CameraPinPullController::~CameraPinPullController() = default;

void CameraPinPullController::Awake() {
  if (auto* cam = camera()) startingZoom = cam->orthographicSize;
}

engine::Camera* CameraPinPullController::camera() const {
  if (mainCam) return mainCam.Get();
  return gameObject().GetComponent<engine::Camera>();
}

// Prefers a FollowRig component on the follow object and falls back to an adapter around the
// engine's follow camera; null when the object has neither.
FollowRig* CameraPinPullController::rig() const {
  engine::GameObject* go = followCamera ? followCamera.Get() : &gameObject();
  for (auto& c : go->components())
    if (auto* r = dynamic_cast<FollowRig*>(c.get()); r && !c->IsDestroying()) return r;
  // The engine's follow camera, through an adapter made when first needed.
  auto* follow = go->GetComponent<engine::FollowCamera>();
  if (!follow) return nullptr;
  // The adapter is kept between calls and rebuilt only when it wraps a different follow camera.
  if (!rig_ || rig_->camera() != follow) rig_ = std::make_unique<FollowCameraRig>(*follow);
  return rig_.get();
}

float CameraPinPullController::orthographicSize() const {
  auto* cam = camera();
  return cam ? cam->orthographicSize : startingZoom;
}

void CameraPinPullController::SetOrthographicSize(float size) {
  if (auto* cam = camera()) cam->orthographicSize = size;
}

void CameraPinPullController::KillCameraTweens() {
  tw::Kill(*this);
  tw::Kill(transform());
}

namespace {
// The size tween works on the controller so it runs with or without a camera component.
engine::Tween SizeTween(CameraPinPullController& c, float to, float seconds) {
  return tw::OfComponent<float>(
      c, [](CameraPinPullController& x) { return x.orthographicSize(); },
      [](CameraPinPullController& x, float v) { x.SetOrthographicSize(v); }, to, seconds);
}
}  // namespace

void CameraPinPullController::SetFollowPlayer(engine::Transform* player) {
  playerFake = player;
  if (auto* r = rig(); r && player) {
    r->SetSingleTarget(*player, 1, 1);
    r->SetHorizontalOffset(0);
  }
}

// Restarting the routine drops a request still waiting, so the latest call decides.
void CameraPinPullController::ControlFollowPlayer(bool value, float time) {
  StopRoutine("WaitCam");
  StartRoutine("WaitCam", WaitCam(value, time));
}

engine::Routine CameraPinPullController::WaitCam(bool value, float time) {
  if (auto* r = rig()) {
    r->SetWindow({0, 0});
    r->SetFollowEnabled(false);
  }
  co_await engine::Wait::Seconds(time);
  // Looked up again because the follow component may have been removed or replaced during the
  // wait.
  FollowRig* r = rig();
  if (!r) co_return;
  r->SetFollowEnabled(true);
  // The rig is enabled in this case too, but with no targets and both axes off it has nothing to
  // follow.
  if (!value) {
    r->ClearTargets();
    r->SetFollowAxes(false, false);
  } else if (playerFake) {
    r->SetFollowAxes(true, true);
    r->SetFirstTarget(*playerFake, 1, 1);
    r->SetHorizontalOffset(0);
  }
}

void CameraPinPullController::MoveToCharacter(bool zoom) {
  KillCameraTweens();
  // Without a level or a hero the shot is aimed at the origin.
  engine::Vec2 point{0, 0};
  if (auto* level = LevelPinPullManager::Instance(); level && level->charBase)
    point = level->charBase->transform().position();
  if (zoom) {
    if (auto* r = rig()) r->SetFollowEnabled(false);
    // A pending WaitCam would switch the follow back on in the middle of the loss zoom.
    StopRoutine("WaitCam");
    tw::Move(transform(), point, kLoseZoomSeconds).SetEase(engine::Ease::InOutSine);
    SizeTween(*this, kLoseSize, kLoseZoomSeconds).SetEase(engine::Ease::InOutSine);
  } else {
    ControlFollowPlayer(true, 0);
    transform().SetPosition(point);
    SetOrthographicSize(kIntroSize);
    SizeTween(*this, startingZoom, kIntroZoomSeconds).SetEase(engine::Ease::Linear);
  }
}

void CameraPinPullController::MoveCameraBack() {
  if (auto* r = rig()) {
    r->SetFollowEnabled(false);
    r->SetWindow({1, 1});
  }
  // The glide may finish after the controller is gone, so the callback holds a Ref and checks it.
  engine::Ref<CameraPinPullController> self(this);
  auto arrive = [self] {
    if (!self) return;
    if (auto* r = self->rig()) r->SetFollowEnabled(true);
    if (auto* game = GamePinPullManager::Instance()) game->SetPlayGame(true);
  };
  // Only the position tween is killed, so an intro zoom still running carries on to startingZoom.
  tw::Kill(transform());
  // With nothing to glide, play starts at once; from 3 units away, kBackSpeed 1 would delay it by
  // 3 s.
  if (transform().position() == engine::Vec2{0, 0}) {
    arrive();
    return;
  }
  tw::Move(transform(), {0, 0}, kBackSpeed)
      .SetSpeedBased(true)
      .SetEase(engine::Ease::Linear)
      .OnComplete(arrive);
}

void CameraPinPullController::ChangeSizeCamera(float value) {
  tw::Kill(*this);
  SizeTween(*this, value, 0.5f).SetEase(engine::Ease::Linear);
}

}  // namespace game::pinpull
