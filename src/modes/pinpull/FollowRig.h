#pragma once
// What the camera controller needs from the follow camera on the scene camera: a list of
// follow targets with horizontal and vertical influence, follow switches per axis, a
// horizontal offset, an enabled switch and the dead-zone window. The engine's follow camera
// implements it through an adapter.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game::pinpull {

class FollowRig {
 public:
  virtual ~FollowRig() = default;
  virtual void SetFollowEnabled(bool enabled) = 0;
  virtual void ClearTargets() = 0;
  // Makes `target` the first target (adding it when absent).
  virtual void SetFirstTarget(engine::Transform& target, float influenceX, float influenceY) = 0;
  virtual void SetSingleTarget(engine::Transform& target, float influenceX, float influenceY) = 0;
  virtual void SetFollowAxes(bool horizontal, bool vertical) = 0;
  virtual void SetHorizontalOffset(float offset) = 0;
  virtual void SetWindow(engine::Vec2 size) = 0;
};

}  // namespace game::pinpull
