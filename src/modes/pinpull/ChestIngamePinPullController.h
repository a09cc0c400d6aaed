#pragma once
// A treasure chest. It may fall and tumble with the level; it turns itself upright once it
// comes to rest. The hero touching it stops to open it, and the coins it holds spill out at
// the "open" moment of its animation. Lava reaching it before it opens loses the level.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {
class CharacterAnimationController;
}

namespace game::pinpull {

class ChestIngamePinPullController : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> myBody;
  engine::Ref<engine::Collider2D> myCollider;
  engine::Ref<engine::GameObject> mainObject;
  engine::Ref<CharacterAnimationController> chestSkeleton;
  engine::Ref<engine::GameObject> coins;
  bool canCheck = true;
  bool canRotateIfTriggerPlayer = false;
  bool isFalling = false;
  bool opened = false;

  // The physics layer a collected chest's trigger moves to, so nothing meets it again.
  static constexpr int kCollectedLayer = 25;
  static constexpr float kOpenDelay = 0.5f;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    using C = ChestIngamePinPullController;
    b.Field("myBody", &C::myBody);
    b.Field("myCollider", &C::myCollider);
    b.Field("mainObject", &C::mainObject);
    b.Field("chestSkeleton", &C::chestSkeleton);
    b.Field("coins", &C::coins);
    b.Field("canCheck", &C::canCheck);
    b.Field("canRotateIfTriggerPlayer", &C::canRotateIfTriggerPlayer);
  }

 private:
  void Open();
  bool collected_ = false;
};

}  // namespace game::pinpull
