#pragma once
// Drives the scene camera of the pull-the-pin mode with its follow camera: the intro close-up
// on the hero that zooms out while following him, the glide back to the level that starts
// play, the zoom onto the hero on a loss. One per scene, on the camera object.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game::pinpull {

class FollowRig;
class FollowCameraRig;

class CameraPinPullController : public engine::Component,
                                public engine::WorldSingleton<CameraPinPullController> {
 public:
  engine::Ref<engine::Camera> mainCam;           // the scene camera; the own object's when unset
  engine::Ref<engine::GameObject> followCamera;  // object carrying the follow camera
  engine::Ref<engine::Transform> playerFake;
  float startingZoom = 5;  // read from the camera when the controller is created

  // The intro close-up and the loss zoom, and the glide speed back to the level.
  static constexpr float kIntroSize = 2;
  static constexpr float kIntroZoomSeconds = 4;
  static constexpr float kLoseSize = 3;
  static constexpr float kLoseZoomSeconds = 1;
  static constexpr float kBackSpeed = 1;

  CameraPinPullController();
  ~CameraPinPullController() override;
  void Awake() override;

  void SetFollowPlayer(engine::Transform* player);
  void ControlFollowPlayer(bool value, float time);
  void MoveToCharacter(bool zoom);
  void MoveCameraBack();
  void ChangeSizeCamera(float value);

  float orthographicSize() const;
  void SetOrthographicSize(float size);

  template <class B>
  static void Reflect(B& b) {
    b.Field("mainCam", &CameraPinPullController::mainCam);
    b.Field("followCamera", &CameraPinPullController::followCamera);
  }

 private:
  engine::Routine WaitCam(bool value, float time);
  FollowRig* rig() const;
  engine::Camera* camera() const;
  void KillCameraTweens();

  mutable std::unique_ptr<FollowCameraRig> rig_;
};

}  // namespace game::pinpull
