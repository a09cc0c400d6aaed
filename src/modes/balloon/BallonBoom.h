#pragma once
// A balloon that carries a load (a crate hanging from it by a joint). It rises steadily, its
// climb held between kMinRise and kMaxRise; a bullet, spikes or a bomb pop it, and what it
// carried falls.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::balloon {

class BallonBoom : public engine::Component {
 public:
  static constexpr float kMinRise = 4;
  static constexpr float kMaxRise = 8;

  engine::Ref<engine::Rigidbody2D> rb2D;
  bool isStop = false;
  bool isExplode = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void Death();

  template <class B>
  static void Reflect(B& b) {
    b.Field("rb2D", &BallonBoom::rb2D);
    b.Field("isStop", &BallonBoom::isStop);
  }

 private:
  void Touched(engine::GameObject& other);
  void ClampRise();
  engine::Routine ClampAfterEachStep();
};

}  // namespace game::balloon
