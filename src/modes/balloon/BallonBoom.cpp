#include "modes/balloon/BallonBoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BrevikManager.h"
#include "modes/balloon/HazardRules.h"

namespace game::balloon {

void BallonBoom::Awake() {
  if (!rb2D) rb2D = GetComponent<engine::Rigidbody2D>();
}

void BallonBoom::Start() { StartRoutine("Clamp", ClampAfterEachStep()); }

void BallonBoom::FixedUpdate() { ClampRise(); }

engine::Routine BallonBoom::ClampAfterEachStep() {
  // After the step as well: the weight of the load acts inside it.
  for (;;) {
    co_await engine::Wait::FixedStep();
    ClampRise();
  }
}

void BallonBoom::ClampRise() {
  auto* body = rb2D.Get();
  if (isStop || !body) return;
  engine::Vec2 v = body->velocity();
  float vy = std::clamp(v.y, kMinRise, kMaxRise);
  if (vy != v.y) body->SetVelocity({v.x, vy});
}

void BallonBoom::Touched(engine::GameObject& other) {
  if (other.CompareTag("bullet") || other.CompareTag("spike") || other.CompareTag("bomb")) Death();
}

void BallonBoom::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Touched(collision.gameObject());
}

// Bullets are sensors: they meet the balloon as a trigger, never as a collision, and one that
// bursts on the balloon in the step it arrives is heard only as it leaves.
void BallonBoom::OnTriggerEnter2D(engine::Collider2D& other) { Touched(other.gameObject()); }
void BallonBoom::OnTriggerExit2D(engine::Collider2D& other) { Touched(other.gameObject()); }

void BallonBoom::Death() {
  if (isExplode) return;
  isExplode = true;
  PlaySound("BalloonBoom");
  if (auto* manager = BrevikManager::Instance())
    SpawnEffect(world(), manager->balloonVFX, transform().position());
  if (auto* force = GetComponent<engine::ConstantForce2D>()) force->force = {0, 0};
  gameObject().SetActive(false);
}

}  // namespace game::balloon
