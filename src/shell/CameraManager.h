#pragma once
// The scene camera of the prison-escape and balloon-flight scenes, over a follow camera. In an
// escape level it follows the prisoner farthest along the way, framed so more of what lies
// ahead is in view; in a balloon level it shows one room at a time. At scene start it widens
// the view on screens narrower than 9:16, so the authored width stays in sight.

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"
#include "engine/kit/FollowCamera.h"

namespace game {

// What the balloon mode tells the camera about its level; empty until that mode sets it.
struct BrevikCameraProvider {
  // The balloon the camera follows in the first room.
  std::function<engine::Transform*()> balloon;
  // The camera height of a room; nothing for a room the level lacks.
  std::function<std::optional<float>(int idRoom)> roomPosY;
};

class CameraManager : public engine::Component, public engine::WorldSingleton<CameraManager> {
 public:
  // The authored view is 9:16 portrait.
  static constexpr float kAuthoredAspect = 1.7777778f;
  // Framing while the followed prisoner runs right (held left of centre), and left.
  static constexpr float kScreenXRight = 0.3f;
  static constexpr float kScreenXLeft = 0.7f;
  static constexpr float kRoomTweenSeconds = 1.5f;

  engine::Ref<engine::Transform> targetFollow;
  int idRoomCurrent = 0;
  engine::Ref<engine::FollowCamera> virtualCam;
  BrevikCameraProvider brevik;

  void Awake() override;
  void Start() override;

  // How much the orthographic size grows on a screen of this size (1 from 9:16 on wider).
  static float ScreenRatioFactor(engine::Vec2 screenSize);

  // An escape level was placed: follow its starting target, centred.
  void OnStartLevelTunnelix(engine::Transform* characterTarget);
  void ChangeScreenX(bool isRight);
  // Changes only what the camera follows (nullptr: nothing); targetFollow stays.
  void SetTargetFollow(engine::Transform* target);
  // Nobody left to follow: the camera stays where it is, centred framing for what comes next.
  void FollowNothing();
  // Shows a room of a balloon level, gliding there or at once.
  void OnStartLevelBrevik(int idRoom, bool tweenPositionCamera);
  // Stops any tween moving the camera (a control may bind it).
  void CancelCamTween();

  // The orthographic size the follow camera's Camera shows (0 without one).
  float orthographicSize() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("virtualCam", &CameraManager::virtualCam);
  }

 private:
};

}  // namespace game
