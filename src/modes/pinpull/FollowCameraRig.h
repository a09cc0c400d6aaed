/*
 * Adapts one engine::FollowCamera to the FollowRig interface, so that code written against
 * FollowRig needs no knowledge of the engine's camera type.
 */
#pragma once
// Drives the engine's follow camera for the camera controller.

#include "engine/core/Ref.h"
#include "modes/pinpull/FollowRig.h"

namespace engine {
class FollowCamera;
}

namespace game::pinpull {

class FollowCameraRig final : public FollowRig {
 public:
  explicit FollowCameraRig(engine::FollowCamera& camera);
  // Hands out a raw pointer from the Ref; test it for null before use, as this mode does with its
  // other Refs.
  engine::FollowCamera* camera() const { return camera_.Get(); }

  void SetFollowEnabled(bool enabled) override;
  void ClearTargets() override;
  void SetFirstTarget(engine::Transform& target, float influenceX, float influenceY) override;
  void SetSingleTarget(engine::Transform& target, float influenceX, float influenceY) override;
  void SetFollowAxes(bool horizontal, bool vertical) override;
  void SetHorizontalOffset(float offset) override;
  void SetWindow(engine::Vec2 size) override;

 private:
  engine::Ref<engine::FollowCamera> camera_;
};

}  // namespace game::pinpull
