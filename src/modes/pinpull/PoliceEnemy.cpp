/*
 * Takes an officer from sighting to strike. Raycast searches while targetObject is empty;
 * OnContact settles the victim, halts him and calls Attack; the AttackPlayer event then switches
 * on the attack collider, and the end of the animation switches it off and clears the target so
 * the search can begin again. WeaponIndex picks the name, animations and sound throughout.
 */
#include "modes/pinpull/PoliceEnemy.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/PinPullServices.h"
#include "shell/CharacterAnimationController.h"
#include "shell/EventID.h"

namespace game::pinpull {

// Folds other values to 0, so the three-entry tables are never read out of range: 2 stays 2, while
// 7 or -1 gives 0.
int PoliceEnemy::WeaponIndex() const { return weaponType == 1 || weaponType == 2 ? weaponType : 0; }

std::string PoliceEnemy::WeaponName() const {
  static const char* kNames[] = {"baton", "electric", "gun"};
  return kNames[WeaponIndex()];
}

void PoliceEnemy::SetupStart() {
  EnemyPinPullBase::SetupStart();
  if (auto* channel = world().Get<EventDispatcher>()) {
    // The handler holds a Ref and tests it before the call, so an event that arrives once the
    // officer is gone does nothing.
    engine::Ref<PoliceEnemy> self(this);
    channel->Register(
        EventID::AttackPlayer,
        [self](const std::any&) {
          if (self) self->OnAttackEvent();
        },
        LifetimeToken());
  }
}

void PoliceEnemy::Idle() {
  if (IsDead()) return;
  PlayAnim(CharacterState::EnemyIdle[WeaponIndex()], true);
}

void PoliceEnemy::SetRunAnimation() { PlayAnim(CharacterState::EnemyRun[WeaponIndex()], true); }

void PoliceEnemy::AudioDead(TypeEnemyPinPullDie) { Shot(world(), "PlayerDie", 1, 0); }

bool PoliceEnemy::AcceptsSighting(engine::GameObject& hit) const {
  return hit.CompareTag("Player") || hit.CompareTag("Pet");
}

void PoliceEnemy::Raycast() {
  if (!myCollider) return;
  // The half heights cancel out, leaving r.y - 0.1: with r.y = 2 and height 1 the line is at 2.5 -
  // 0.6 = 1.9.
  engine::Rect r = myCollider->bounds();
  // He looks along a line just below his body box.
  float height = r.y + r.height / 2 - (r.height / 2 + 0.1f);
  if (!targetObject)
    LookForTarget(height);
  else
    CheckLostTarget(height);
}

void PoliceEnemy::OnContact(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  bool player = go.CompareTag("Player");
  if (!player && !go.CompareTag("Pet")) return;
  engine::GameObject* victim = &go;
  CharacterPinPullBase* hero = player ? HeroOf(&go) : nullptr;
  EnemyPinPullBase* dog = player ? nullptr : go.GetComponentInParent<EnemyPinPullBase>();
  // The touched collider may sit on a child, so the victim becomes the object that holds the hero
  // or enemy component. If none is found, the touched object itself stays the target.
  if (hero) victim = &hero->gameObject();
  if (dog) victim = &dog->gameObject();
  targetObject = victim;
  Face(victim->transform().position().x < transform().position().x);
  // Only the sideways speed is cleared; a falling officer keeps falling.
  if (auto* b = body()) b->SetVelocity({0, b->velocity().y});
  if (hero) {
    hero->StopMove(true);
    if (hero->itemType == ItemPinPullType::Weapon) return;  // the armed hero strikes first
  }
  Attack();
  // Only the electric baton changes the victim's cause of death; the other weapons leave it as it
  // was.
  if (weaponType == 1) {
    if (hero) hero->typeCharacterDie = TypeCharacterPinPullDie::Elec;
    if (dog) dog->typeEnemyPinPullDie = TypeEnemyPinPullDie::Elec;
  }
}

void PoliceEnemy::Attack() {
  // A further contact during a swing must not restart the animation.
  if (IsAttacking()) return;
  BeginAttack(true);
  engine::Ref<PoliceEnemy> self(this);
  PlayAnim(CharacterState::EnemyAttack[WeaponIndex()], false, [self] {
    if (!self || self->IsDead()) return;
    self->Idle();
    self->EndAttack();
    if (self->attackCollider) self->attackCollider->SetActive(false);
    self->targetObject.Reset();
  });
}

void PoliceEnemy::OnAttackEvent() {
  // The event says nothing here about whom it is for, so an officer without a target, or a dead
  // one, drops it.
  if (IsDead() || !targetObject) return;
  if (attackCollider) attackCollider->SetActive(true);
  if (!IsAttacking()) return;
  static const char* kSounds[] = {"PoliceBonk", "PoliceElec", "PoliceShoot"};
  Shot(world(), kSounds[WeaponIndex()], 1, 0);
}

}  // namespace game::pinpull
