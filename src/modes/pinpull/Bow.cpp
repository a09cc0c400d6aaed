/*
 * Lets a bow spot a target by raycast and fire its arrow, which kills on trigger contact and then
 * switches itself off. ArrowMovementController resolves its layer mask in Start and casts in
 * Update until it sees a target, then stops the path mover and calls Arrow::ForceWithDirection
 * after delayTime.
 */
#include "modes/pinpull/Bow.h"

#include "engine/core/World.h"
#include "engine/kit/PathMover.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/LayerNames.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/Victims.h"

namespace game::pinpull {

void Arrow::ForceWithDirection() {
  if (myBody) myBody->AddForce(transform().right() * -force, engine::ForceMode2D::Impulse);
  Shot(world(), "BowDraw", 1, 0);
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
  if (CharacterPinPullBase* hero = HeroOf(other)) {
    KillHero(world(), *hero, hero->typeCharacterDie, "DropBody");
  } else if (other.gameObject().CompareTag("enemy")) {
    if (EnemyPinPullBase* enemy = EnemyOf(other))
      KillEnemy(world(), *enemy, TypeEnemyPinPullDie::Normal, "DropBody");
  }
  // Reached whatever was touched, so a trigger that is neither hero nor enemy also uses up the
  // arrow.
  gameObject().SetActive(false);
}

void Arrow::OnCollisionEnter2D(const engine::Collision2D&) { gameObject().SetActive(false); }

void ArrowMovementController::Start() { mask_ = MaskOf(world(), raycastLayer); }

void ArrowMovementController::Update() {
  if (!isRaycast) return;
  auto* physics = engine::PhysicsWorld::Of(world());
  if (!physics) return;
  engine::Vec2 up = transform().up();
  engine::RaycastHit2D hit =
      physics->Raycast(transform().position() + up * kNockOffset, up, findDistance, mask_);
  if (!hit) return;
  engine::GameObject* seen = hit.gameObject();
  // Only one hit is examined, so another object on the masked layers can hide a target behind it;
  // the bow then looks again next frame.
  if (!seen->CompareTag("Player") && !seen->CompareTag("enemy")) return;
  // Cleared before the delay starts, so later frames do not queue a second shot.
  isRaycast = false;
  if (pathMover) pathMover->Stop();
  Invoke("Shoot", delayTime, [this] {
    if (arrow) arrow->ForceWithDirection();
  });
}

}  // namespace game::pinpull
