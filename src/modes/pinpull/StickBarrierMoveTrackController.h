#pragma once
// A track pin: a bar that slides along its track one step per touch, again and again. A
// separate physical body chases the drawn bar so that what it pushes is pushed by physics.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game::pinpull {

class PathMotion;
class PathMoverMotion;

class StickBarrierMoveTrackController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pathMover;           // object with the mover; own when unset
  engine::Ref<engine::GameObject> mainSpriteRender;    // the drawn bar
  engine::Ref<engine::GameObject> physicSpriteRender;  // the bar of the physical body
  engine::Ref<engine::Rigidbody2D> physicBody;
  bool canApartTotalStick = true;
  float speedMove = 2000;
  float timeDelayActivated = 0;
  bool isCanActivated = true;

  StickBarrierMoveTrackController();
  ~StickBarrierMoveTrackController() override;
  void Start() override;
  void FixedUpdate() override;

  void MoveActivated();
  PathMotion* mover() const;

  template <class B>
  static void Reflect(B& b) {
    using C = StickBarrierMoveTrackController;
    b.Field("pathMover", &C::pathMover);
    b.Field("mainSpriteRender", &C::mainSpriteRender);
    b.Field("physicSpriteRender", &C::physicSpriteRender);
    b.Field("physicBody", &C::physicBody);
    b.Field("canApartTotalStick", &C::canApartTotalStick);
    b.Field("speedMove", &C::speedMove);
  }

 private:
  engine::Routine WaitCanActivated();
  mutable std::unique_ptr<PathMoverMotion> motion_;
};

}  // namespace game::pinpull
