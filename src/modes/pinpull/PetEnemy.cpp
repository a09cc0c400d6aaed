/*
 * Gives the enemy base a dog's reactions: noticing the hero or meat, a lunging attack, and a meal
 * that ends its hunting. OnContact chooses between attacking and eating, and both set
 * targetObject, which the animation callbacks later clear. haveMeat and the attacking state gate
 * Raycast and OnContact, so while either holds the dog takes no new target from them.
 */
#include "modes/pinpull/PetEnemy.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/PinPullServices.h"
#include "shell/CharacterAnimationController.h"

namespace game::pinpull {

void PetEnemy::Idle() {
  if (IsDead()) return;
  PlayAnim(CharacterState::EnemyDogIdle, true);
}

void PetEnemy::SetRunAnimation() { PlayAnim(CharacterState::EnemyDogRun, true); }

void PetEnemy::AudioDead(TypeEnemyPinPullDie) { Shot(world(), "DogDie", 1, 0); }

bool PetEnemy::AcceptsSighting(engine::GameObject& hit) const {
  return hit.CompareTag("Player") || hit.CompareTag("Meat");
}

void PetEnemy::Raycast() {
  if (haveMeat || IsAttacking()) return;
  EnemyPinPullBase::Raycast();
}

void PetEnemy::OnContact(engine::Collider2D& other) {
  if (haveMeat || IsAttacking()) return;
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Player")) {
    CharacterPinPullBase* hero = HeroOf(&go);
    // The tag alone isn't enough: without a hero component to act on, the contact is ignored.
    if (!hero) return;
    targetObject = &hero->gameObject();
    hero->StopMove(true);
    Face(hero->transform().position().x < transform().position().x);
    // Only the horizontal speed is dropped, so a dog that is falling keeps falling: (3, -2)
    // becomes (0, -2).
    if (auto* b = body()) b->SetVelocity({0, b->velocity().y});
    Attack();
    if (attackCollider) attackCollider->SetActive(true);
  } else if (go.CompareTag("Meat")) {
    targetObject = &go;
    Face(go.transform().position().x < transform().position().x);
    // It stops to eat: a run that ended now would replace the meal with the idle pose and
    // the meal would never finish.
    Stop();
    if (auto* b = body()) b->SetVelocity({0, b->velocity().y});
    engine::Ref<PetEnemy> self(this);
    // haveMeat is set when this first animation ends, not at contact, so a dog killed while eating
    // never becomes a fed one.
    PlayAnim(CharacterState::EnemyEat[0], false, [self] {
      if (!self || self->IsDead()) return;
      self->PlayAnim(CharacterState::EnemyEat[1], true);
      Shot(self->world(), "DogHappy", 1, 0);
      self->targetObject.Reset();
      self->haveMeat = true;
      self->SetMove(false);
      if (self->attackCollider) self->attackCollider->SetActive(false);
    });
  }
}

void PetEnemy::Attack() {
  if (IsAttacking()) return;
  BeginAttack(true);
  SetOrderLayer(kLungeOrder);
  // The position is passed by value, so the dog lunges to where the target stood, and clearing
  // targetObject later doesn't disturb the lunge.
  if (targetObject) StartRoutine("Lunge", Lunge(targetObject->transform().position()));
  engine::Ref<PetEnemy> self(this);
  PlayAnim(CharacterState::EnemyDogAttack[0], false, [self] {
    if (!self || self->IsDead()) return;
    self->PlayAnim(CharacterState::EnemyDogAttack[1], true);
    // The attack collider that OnContact switched on stays active only until the first attack
    // animation ends.
    if (self->attackCollider) self->attackCollider->SetActive(false);
    self->targetObject.Reset();
  });
  Shot(world(), "DogAttack", 1, 0);
}

engine::Routine PetEnemy::Lunge(engine::Vec2 to) {
  engine::Vec2 from = transform().position();
  float t = 0;
  while (t < kLungeSeconds && !IsDead()) {
    co_await engine::Wait::NextFrame();
    t += time().deltaTime;
    // Capping at 1 lands the dog exactly on the spot. With 0.1 s frames the fractions are 0.4, 0.8
    // and 1, where the plain division would overshoot to 1.2.
    float k = t >= kLungeSeconds ? 1.0f : t / kLungeSeconds;
    transform().SetPosition(from + (to - from) * k);
  }
}

}  // namespace game::pinpull
