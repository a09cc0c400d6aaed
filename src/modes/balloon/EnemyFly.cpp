/*
 * Sleeps until the balloon is near in height, then keeps a sideways speed whose sign each
 * collision flips. Update does the waking, FixedUpdate the moving.
 */
#include "modes/balloon/EnemyFly.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/HazardRules.h"
#include "modes/balloon/LevelManager.h"

namespace game::balloon {

void EnemyFly::Awake() {
  if (!rig) rig = GetComponent<engine::Rigidbody2D>();
}

void EnemyFly::Update() {
  if (!attackPlayer) return;
  auto* level = LevelManager::Instance();
  engine::Transform* target = level ? level->ballon.Get() : nullptr;
  if (!target) return;
  engine::Vec2 own = transform().position(), balloon = target->position();
  // An enemy at height 10 wakes when the balloon reaches 8.5; a balloon already above it passes
  // too.
  if (own.y - balloon.y > kWakeHeight) return;
  canMove = true;
  attackPlayer = false;
  // A positive speed means "towards the balloon": from its right that is leftwards.
  if (own.x >= balloon.x) speed = -speed;
}

void EnemyFly::FixedUpdate() {
  if (!canMove) return;
  // Sets x alone, leaving vertical motion to the physics.
  if (auto* body = rig.Get()) body->SetVelocity({speed, body->velocity().y});
}

void EnemyFly::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // A bump also wakes a waiting enemy, already reversed: speed 2 sets off at -2.
  speed = -speed;
  canMove = true;
  engine::GameObject& other = collision.gameObject();
  if (other.CompareTag("Player")) {
    if (auto* balloon = RigBalloon(other)) balloon->Death();
  } else if (other.CompareTag("bomb")) {
    DestroyLater(gameObject(), kBombDelay);
  }
}

}  // namespace game::balloon
