#pragma once
// Keeps the camera on its targets: the weighted centre of every target (each with a
// horizontal and a vertical influence, 0..1) is held at a framing point of the screen (0.5,
// 0.5 is the centre), plus an offset. Inside the dead-zone window (width, height in world
// units, centred on the framing point) the target moves freely; past its edge the camera
// follows, smoothed by the damping times. Switching the component off freezes the camera
// where it is.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

struct CameraTarget {
  Ref<Transform> target;
  float influenceH = 1;
  float influenceV = 1;
  template <class B>
  static void Reflect(B& b) {
    b.Field("target", &CameraTarget::target);
    b.Field("influenceH", &CameraTarget::influenceH);
    b.Field("influenceV", &CameraTarget::influenceV);
  }
};

class FollowCamera : public Component {
 public:
  std::vector<CameraTarget> cameraTargets;
  bool followHorizontal = true;
  bool followVertical = true;
  Vec2 offset{};               // added to the targets' centre (offset.x is the horizontal offset)
  Vec2 cameraWindow{};         // dead zone, world units
  Vec2 damping{0.15f, 0.15f};  // seconds to close most of the gap; 0 snaps
  float screenX = 0.5f;        // framing: where on the screen the target is held, 0..1
  float screenY = 0.5f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("cameraTargets", &FollowCamera::cameraTargets);
    b.Field("followHorizontal", &FollowCamera::followHorizontal);
    b.Field("followVertical", &FollowCamera::followVertical);
    b.Field("offset", &FollowCamera::offset);
    b.Field("cameraWindow", &FollowCamera::cameraWindow);
    b.Field("damping", &FollowCamera::damping);
    b.Field("screenX", &FollowCamera::screenX);
    b.Field("screenY", &FollowCamera::screenY);
  }

  void AddCameraTarget(Transform& t, float influenceH = 1, float influenceV = 1);
  void RemoveCameraTarget(const Transform& t);
  void RemoveAllCameraTargets() { cameraTargets.clear(); }
  // Follows one target only (nullptr: nothing).
  void SetFollowTarget(Transform* t);
  Transform* followTarget() const;
  bool HasTargets() const;
  // The influence-weighted centre of the live targets (the camera's position without any).
  Vec2 TargetsCentre() const;
  // Puts the camera at a position and rotation at once, wherever the targets are.
  void ForceCameraPosition(Vec2 position, float rotation = 0);
  // Moves the camera onto its framing point now, ignoring damping and the dead zone.
  void CenterOnTargets();
  // World size of the view (from the Camera on the same object; 16:9 portrait without one).
  Vec2 ViewSize() const;

  void LateUpdate() override;

 private:
  Vec2 Desired() const;
};

}  // namespace engine
