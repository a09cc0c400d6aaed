#pragma once
// Flies a user-interface item (a picked-up key) to another element at a steady speed, then
// calls back and goes back to its pool. The target is followed wherever the layout puts it.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ItemMoveUI : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  std::function<void()> callback;
  float speed = 1;  // canvas units per second

  // Arrival is within this distance (canvas units).
  static constexpr float kArriveDistance = 0.1f;

  void SetTarget(engine::Transform& to, std::function<void()> onArrival);
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &ItemMoveUI::speed);
  }
};

}  // namespace game
