#pragma once
// The simple killing hazards of a pull-the-pin level, each a contact rule: the electric box,
// spikes and falling stones. (Bows, dynamite and lasers have their own files.)

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {
class Rigidbody2D;
}

namespace game::pinpull {

// Electrocutes what touches it; water touching it sparks (the box carries the tag "Electric",
// so the water it touches is electrified).
class ElectricBox : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  template <class B>
  static void Reflect(B&) {}

 private:
  void Blast();
};

class SpikeController : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  template <class B>
  static void Reflect(B&) {}
};

enum class TypeObstaceFall { None = 0, BigStone = 1 };
inline const engine::EnumNames<TypeObstaceFall>& NamesOf(TypeObstaceFall) {
  static const engine::EnumNames<TypeObstaceFall> n{{"None", TypeObstaceFall::None},
                                                    {"BigStone", TypeObstaceFall::BigStone}};
  return n;
}

// A stone or boulder: harmless at rest, deadly while it moves at 1 unit/s or more.
class FallObstaclePinPullController : public engine::Component {
 public:
  TypeObstaceFall typeObstacleFall = TypeObstaceFall::None;
  engine::Ref<engine::Rigidbody2D> myBody;
  bool isMoving = false;

  static constexpr float kDeadlySpeed = 1.0f;

  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("typeObstacleFall", &FallObstaclePinPullController::typeObstacleFall);
    b.Field("myBody", &FallObstaclePinPullController::myBody);
  }
};

}  // namespace game::pinpull
