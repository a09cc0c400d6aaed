#pragma once
// A bow and its arrow. The bow looks along its up axis for the hero or an enemy; when it sees
// one it stops its path mover and, after a short draw, shoots. The arrow kills what it meets
// first and vanishes at its first contact.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {
class PathMover;
class Rigidbody2D;
}  // namespace engine

namespace game::pinpull {

class Arrow : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> myBody;
  float force = 8;

  // An impulse of `force` along its negated right axis (arrows are drawn pointing left).
  void ForceWithDirection();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("myBody", &Arrow::myBody);
    b.Field("force", &Arrow::force);
  }
};

class ArrowMovementController : public engine::Component {
 public:
  engine::Ref<engine::PathMover> pathMover;
  engine::Ref<Arrow> arrow;
  std::vector<std::string> raycastLayer;
  float findDistance = 20;
  bool isRaycast = true;
  float delayTime = 0.1f;

  static constexpr float kNockOffset = 0.12f;

  void Start() override;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("pathMover", &ArrowMovementController::pathMover);
    b.Field("arrow", &ArrowMovementController::arrow);
    b.Field("raycastLayer", &ArrowMovementController::raycastLayer);
    b.Field("findDistance", &ArrowMovementController::findDistance);
    b.Field("delayTime", &ArrowMovementController::delayTime);
    b.Check([](const ArrowMovementController& c) -> std::optional<engine::FieldProblem> {
      if (c.findDistance <= 0)
        return engine::FieldProblem{"findDistance", "the bow's sight needs a length above 0"};
      if (c.delayTime < 0) return engine::FieldProblem{"delayTime", "0 or more seconds"};
      return std::nullopt;
    });
  }

 private:
  engine::LayerMask mask_ = 0;
};

}  // namespace game::pinpull
