#pragma once
// A lever: when something runs into it, its handle flips to the other side and then the
// platform it drives moves along its path. It reacts once.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace game::pinpull {

class PathMoverMotion;

class LeverPulllBase : public engine::Component {
 public:
  engine::Ref<engine::GameObject> leverHandleObject;
  engine::Ref<engine::GameObject> moveController;  // the platform with its path mover
  engine::Ref<engine::Collider2D> myCollider;      // the trigger that starts the lever
  engine::Ref<engine::GameObject> hinge;           // the handle's hinge, when it has one
  float speedRotate = 90;                          // degrees per second
  float rotateLeft = 30;                           // handle angle on the left side
  float rotateRight = -30;                         // handle angle on the right side
  bool isRight = false;
  bool isPress = false;
  bool isRotating = false;

  LeverPulllBase();
  ~LeverPulllBase() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void Press();
  void PressRotate();

  template <class B>
  static void Reflect(B& b) {
    using C = LeverPulllBase;
    b.Field("leverHandleObject", &C::leverHandleObject);
    b.Field("moveController", &C::moveController);
    b.Field("myCollider", &C::myCollider);
    b.Field("speedRotate", &C::speedRotate);
    b.Field("rotateLeft", &C::rotateLeft);
    b.Field("rotateRight", &C::rotateRight);
    b.Field("isRight", &C::isRight);
  }

 private:
  void MovePlatform();
  std::unique_ptr<PathMoverMotion> motion_;
};

}  // namespace game::pinpull
