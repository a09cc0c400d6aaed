/*
 * Kills what stands within a radius and shows the explosion, as two separate steps. A touch by a
 * tagged character or a hard landing triggers the kill. Ordinary dynamite explodes in the same
 * call, while a delayed one stays visible until the BoomDelay event arrives.
 */
#include "modes/pinpull/DynamitePinPullController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/LayerNames.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/Victims.h"
#include "shell/EventID.h"

namespace game::pinpull {

void DynamitePinPullController::Start() {
  mask_ = MaskOf(world(), detonateLayerMask);
  if (auto* channel = world().Get<EventDispatcher>()) {
    engine::Ref<DynamitePinPullController> self(this);
    // The handler does not ask which dynamite caused the event, so each one still active goes off
    // together.
    channel->Register(
        EventID::BoomDelay,
        [self](const std::any&) {
          if (self) self->Explode();
        },
        LifetimeToken());
  }
}

void DynamitePinPullController::FixedUpdate() {
  // Sampled in the physics step because the impact may already have slowed the body when the
  // collision is reported. A speed of -6 counts as falling, -4 does not.
  if (myBody) isFalling = myBody->velocity().y <= -kFallingSpeed;
}

void DynamitePinPullController::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Player") || go.CompareTag("enemy") || go.CompareTag("Pet")) Detonate();
}

void DynamitePinPullController::OnCollisionEnter2D(const engine::Collision2D&) {
  if (isFalling) Detonate();
}

void DynamitePinPullController::Detonate() {
  auto* physics = engine::PhysicsWorld::Of(world());
  if (!physics) return;
  // The cause picks the victim's death: Bomb goes with the delayed explosion, Dynamite with the
  // immediate one.
  auto heroCause = canDelay ? TypeCharacterPinPullDie::Bomb : TypeCharacterPinPullDie::Dynamite;
  auto enemyCause = canDelay ? TypeEnemyPinPullDie::Bomb : TypeEnemyPinPullDie::Dynamite;
  for (engine::Collider2D* c : physics->OverlapCircleAll(transform().position(), radius, mask_))
    KillWhatItIs(world(), *c, heroCause, enemyCause);
  if (!canDelay) Explode();
}

void DynamitePinPullController::Explode() {
  if (!gameObject().activeInHierarchy()) return;  // gone already
  Shot(world(), "BombExplode", 1, 0);
  SpawnEffect(world(), engine::PoolKind::Boom, transform().position(), 0.8f, 3.0f);
  gameObject().SetActive(false);
}

}  // namespace game::pinpull
