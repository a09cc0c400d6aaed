#pragma once
// The level's treasure coin bag. The hero touching it starts his coin-bag celebration; once
// he has it, loose coins fly to him. Lava touching it before it is taken loses the level.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game::pinpull {

class CoinIngamePinPull : public engine::Component {
 public:
  bool isMove = false;
  engine::Ref<engine::Transform> targetMove;
  bool canCollect = false;
  engine::Vec2 offset{};
  float speed = 3;

  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("offset", &CoinIngamePinPull::offset);
    b.Field("speed", &CoinIngamePinPull::speed);
  }

 private:
  void FlyTo(engine::Transform& target);
  engine::Routine WaitAutoCollect(engine::Ref<engine::Transform> target);
};

}  // namespace game::pinpull
