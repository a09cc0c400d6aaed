#pragma once
// A prisoner-ahead probe: a short ray just past the prisoner's front that reports another
// prisoner in the way (and breaks a box it meets). A child of the prisoner; the prisoner turns
// it with Flip when it turns.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "modes/escape/eDirection.h"

namespace game::escape {

class RaycastChecker : public engine::Component {
 public:
  static constexpr float kRayLength = 0.1f;

  eDirection direction = eDirection::Right;
  // Where the ray starts along the probe's x; the shared ray reach is added at creation.
  float offsetX = 0.01f;
  bool debug = false;

  void Awake() override;
  void Update() override;
  bool IsObstacled();
  void Flip(bool left);

  // The ray as it is cast now: start and direction.
  engine::Vec2 RayStart() const;
  engine::Vec2 RayDirection() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("eDirection", &RaycastChecker::direction);
    b.Field("offsetX", &RaycastChecker::offsetX);
    b.Field("debug", &RaycastChecker::debug);
  }
};

}  // namespace game::escape
