#pragma once
// A flying enemy that waits until the character's balloon comes up to its height (within
// kWakeHeight above it), then flies sideways at the balloon, turning round at whatever it
// bumps into. Touching the character pops the balloon; a bomb takes it out a second later.

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/balloon/EnemyBase.h"

namespace game::balloon {

class EnemyFly : public EnemyBase {
 public:
  static constexpr float kWakeHeight = 1.5f;
  static constexpr float kBombDelay = 1.0f;

  float speed = 2;
  bool canMove = false;
  bool attackPlayer = true;
  engine::Ref<engine::Rigidbody2D> rig;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &EnemyFly::speed);
    b.Field("attackPlayer", &EnemyFly::attackPlayer);
    b.Field("rig", &EnemyFly::rig);
  }
};

}  // namespace game::balloon
