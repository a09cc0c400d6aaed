/*
 * Drives an enemy that sights a target, runs to it and dies once. Each frame casts sight lines and
 * picks the run or idle animation, while the physics step turns the stored target into horizontal
 * speed. The enemy and the hero share a count of the enemies aiming at him: sighting him raises
 * it, and losing him or finishing a death lowers it. The derived kinds supply the animations, the
 * attack and the reaction to contact.
 */
#include "modes/pinpull/EnemyPinPullBase.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/LayerNames.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullServices.h"
#include "shell/CharacterAnimationController.h"

namespace game::pinpull {

namespace {
// True when `hit` is `target` or one of its descendants.
bool IsPartOf(const engine::GameObject* hit, const engine::GameObject* target) {
  // Climbs from the hit object to the root, since a ray may strike a child collider of the target.
  // A null hit gives false.
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == target) return true;
  return false;
}
}  // namespace

engine::Rigidbody2D* EnemyPinPullBase::body() const { return myBody.Get(); }

EnemyPinPullBase::EnemyPinPullBase() {
  scaleCharacter = 0.26f;
  deathTable = "Characters/Deaths/Enemy";
}

const std::vector<std::string>& EnemyPinPullBase::DeathCauses() const {
  return CauseNames<TypeEnemyPinPullDie>();
}

CharacterPinPullBase* EnemyPinPullBase::HeroOf(engine::GameObject* go) {
  return go ? go->GetComponentInParent<CharacterPinPullBase>() : nullptr;
}

void EnemyPinPullBase::Start() {
  mask_ = MaskOf(world(), raycastLayer);
  SetupStart();
}

void EnemyPinPullBase::SetupStart() {
  Begin(false);
  weaponType = world().random().Range(0, 3);
  Idle();
  Face(facingLeft);
}

void EnemyPinPullBase::Update() {
  if (!CanCheck()) return;
  Raycast();
  SetAnimationMove();
}

void EnemyPinPullBase::FixedUpdate() {
  if (!CanCheck()) return;
  // Runs before isFalling is refreshed, so movement goes by the value of the previous step.
  MoveToTarget();
  if (auto* b = body()) isFalling = b->velocity().y <= -0.1f;
}

void EnemyPinPullBase::MoveToTarget() {
  auto* b = body();
  if (!b || !CanMove() || isFalling) return;
  engine::Vec2 v = b->velocity();
  if (targetObject) {
    float tx = targetObject->transform().position().x;
    float x = transform().position().x;
    Face(tx < x);
    // Within 0.1 of the target the speed is zero, which keeps the enemy from jittering around it.
    // A target at x 2 seen from x 5 gives -moveSpeed.
    v.x = std::abs(tx - x) <= 0.1f ? 0.0f : moveSpeed * (tx < x ? -1.0f : 1.0f);
  } else {
    v.x = 0;
    SetMove(false);
  }
  b->SetVelocity(v);
}

void EnemyPinPullBase::SetAnimationMove() {
  auto* b = body();
  if (!b || !CanMove() || isFalling) return;
  engine::Vec2 v = b->velocity();
  if (std::abs(v.x) < 0.05f && std::abs(v.y) < 0.05f) {
    // The animation changes only when the running state flips, so the loop is not restarted each
    // frame.
    if (IsRunning()) {
      SetRunning(false);
      Idle();
    }
  } else if (!IsRunning()) {
    SetRunning(true);
    SetRunAnimation();
  }
}

engine::GameObject* EnemyPinPullBase::SightHit(bool left, float height) {
  if (!myCollider) return nullptr;
  engine::Rect r = myCollider->bounds();
  float cx = r.x + r.width / 2;
  float ext = r.width / 2;
  // The ray starts 0.1 outside the enemy's own bounds so that it does not hit his own collider.
  // With a centre of 4 and a width of 1, the left ray starts at 3.4.
  engine::Vec2 origin{left ? cx - ext - 0.1f : cx + ext + 0.1f, height};
  engine::Vec2 dir{left ? -1.0f : 1.0f, 0};
  auto* physics = engine::PhysicsWorld::Of(world());
  if (!physics) return nullptr;
  engine::RaycastHit2D hit = physics->Raycast(origin, dir, kSightLength, mask_);
  return hit ? hit.gameObject() : nullptr;
}

bool EnemyPinPullBase::AcceptsSighting(engine::GameObject& hit) const {
  return hit.CompareTag("Player");
}

void EnemyPinPullBase::LookForTarget(float height) {
  // Left is tried first, so it wins when both sides show a target.
  for (bool left : {true, false}) {
    if (targetObject) return;
    engine::GameObject* hit = SightHit(left, height);
    if (!hit || !AcceptsSighting(*hit)) continue;
    if (hit->CompareTag("Player")) {
      CharacterPinPullBase* hero = HeroOf(hit);
      if (!hero || hero->IsDead()) continue;
      // Stores the hero's own object rather than the collider that was hit. CheckLostTarget and
      // FinishDeath compare against it to decide whether to lower the count.
      targetObject = &hero->gameObject();
      hero->countEnemyTargetPlayer += 1;
      hero->StopMove(true);
    } else {
      targetObject = hit;
    }
    SetMove(true);
    targetValue = left ? 1 : 2;
  }
}

void EnemyPinPullBase::CheckLostTarget(float height) {
  for (bool left : {true, false}) {
    if (!targetObject) return;
    // Only the side where the target was first seen is checked. If the hero runs past to the other
    // side, he is lost once this ray hits something else, and the next frame's search can find him
    // again.
    if (targetValue != (left ? 1 : 2)) continue;
    engine::GameObject* hit = SightHit(left, height);
    // A ray that hits nothing never loses the target.
    if (!hit || IsPartOf(hit, targetObject.Get())) continue;
    engine::GameObject* lost = targetObject.Get();
    targetObject.Reset();
    targetValue = 0;
    if (CharacterPinPullBase* hero = HeroOf(lost); hero && lost == &hero->gameObject())
      hero->countEnemyTargetPlayer -= 1;
    // An attack under way is not cut short, though the target is already forgotten.
    if (!IsAttacking()) {
      Stop();
      if (auto* b = body()) b->SetVelocity({0, b->velocity().y});
      Idle();
    }
  }
}

void EnemyPinPullBase::Raycast() {
  if (!myCollider) return;
  engine::Rect r = myCollider->bounds();
  float height = r.y + r.height / 2;
  if (!targetObject)
    LookForTarget(height);
  else
    CheckLostTarget(height);
}

void EnemyPinPullBase::StopMove() {
  Stop();
  if (auto* b = body(); b && !IsDead()) b->SetVelocity({0, b->velocity().y});
  Idle();
}

void EnemyPinPullBase::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!CanAim()) return;
  OnContact(other);
}

void EnemyPinPullBase::AudioDead(TypeEnemyPinPullDie cause) { (void)cause; }

void EnemyPinPullBase::Dead() {
  // Lets only the first accepted death through, so a second hazard cannot replay it.
  if (!BeginDeath()) return;
  if (onlyCharCollider) onlyCharCollider->SetEnabled(false);
  if (attackCollider) attackCollider->SetActive(false);
  if (auto* b = body()) {
    // Sideways motion ends but the vertical speed stays, so an enemy killed in the air keeps
    // falling.
    b->SetVelocity({0, b->velocity().y});
    b->SetConstraints(true, false, true);
  }
  SetOrderLayer(0);
  Haptic(world(), 10);
  engine::Ref<EnemyPinPullBase> self(this);
  PlayDeath(CauseName(typeEnemyPinPullDie), [self] {
    if (self) self->FinishDeath();
  });
}

void EnemyPinPullBase::FinishDeath() {
  // The animation callback may come more than once, and the level's enemy total must drop by one
  // only.
  if (deathCounted_) return;
  deathCounted_ = true;
  // A hero lost earlier has already been uncounted and the target cleared, so the count is not
  // lowered twice.
  if (CharacterPinPullBase* hero = HeroOf(targetObject.Get());
      hero && targetObject == &hero->gameObject())
    hero->countEnemyTargetPlayer -= 1;
  targetObject.Reset();
  if (auto* level = LevelPinPullManager::Instance()) level->ApartTotalEnemy();
}

}  // namespace game::pinpull
