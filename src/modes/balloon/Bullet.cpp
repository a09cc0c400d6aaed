/*
 * Gives a bullet its velocity and ends its flight at the first trigger contact that counts. Launch
 * reads the current field values, so they must be set before it is called.
 */
#include "modes/balloon/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "modes/balloon/HazardRules.h"

namespace game::balloon {

void Bullet::Awake() {
  // A body that is already assigned is kept.
  if (!rig) rig = GetComponent<engine::Rigidbody2D>();
}

void Bullet::Start() { Launch(); }

void Bullet::Launch() {
  auto* body = rig.Get();
  if (!body) return;
  body->SetConstraints(false, isShootX, isShootX);
  body->SetVelocity({xValue, yValue});
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  // Enemies and other bullets are flown through; everything else, a shield box too, stops it.
  if (go.CompareTag("enemy") || go.CompareTag("bullet")) return;
  // Several contacts can arrive before the bullet is gone; this keeps the explosion to one.
  if (gameObject().IsDestroying()) return;
  if (auto* body = rig.Get()) body->SetConstraints(false, false, false);
  SpawnEffect(world(), explosion, transform().position());
  gameObject().Destroy();
}

}  // namespace game::balloon
