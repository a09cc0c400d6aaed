#pragma once
// A balloon waiting in the level. The hero touching it holds on and is carried away to its
// target point, which is how some levels end.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::pinpull {

class BalloonPinPull : public engine::Component {
 public:
  engine::Ref<engine::GameObject> targetPoint;
  engine::Ref<engine::GameObject> graphic;

  static constexpr float kLiftDelay = 1.0f;
  static constexpr float kSpeed = 4.0f;  // units per second

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("targetPoint", &BalloonPinPull::targetPoint);
    b.Field("graphic", &BalloonPinPull::graphic);
  }

 private:
  bool carrying_ = false;
};

}  // namespace game::pinpull
