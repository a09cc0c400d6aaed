/*
 * Sets a bomb off in one of two ways. A touch strikes only the object touched, while the fuse's
 * "Explosion" event makes timeLeft negative and the next Update strikes everything in range. Both
 * ways go through Strike, which picks the effect by tag, and both set isExplode so that the bomb
 * goes off once.
 */
#include "modes/balloon/Boom.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/EnemyBase.h"
#include "modes/balloon/HazardRules.h"

namespace game::balloon {

namespace {
// What a bomb does to one thing it reaches.
void Strike(engine::GameObject& target) {
  // The first matching tag decides, and an object with none of these tags is left alone.
  if (target.CompareTag("Player")) {
    if (auto* balloon = target.GetComponent<Balloon>()) balloon->Death();
  } else if (target.CompareTag("laser")) {
    target.SetActive(false);
    DestroyLater(target, Boom::kLaserGoneAfter);
  } else if (target.CompareTag("enemy")) {
    if (auto* enemy = target.GetComponent<EnemyBase>()) enemy->DestroyEnemy();
  } else if (target.CompareTag("spike")) {
    target.Destroy();
  }
}
}  // namespace

void Boom::Start() {
  if (auto* anim = GetComponent<engine::Animator>())
    anim->onEvent.Connect(
        [this](const std::string& e) {
          if (e == "Explosion") Explosion();
        },
        LifetimeToken());
}

void Boom::Touched(engine::GameObject& other) {
  if (isExplode || other.CompareTag("IgnoreBoom") || other.CompareTag("StopGame")) return;
  // Set before Strike, so a further contact, even one caused by the strike itself, returns at the
  // check above.
  isExplode = true;
  Strike(other);
  Buzz(world(), 10);
  SpawnEffect(world(), deathEffect, transform().position());
  gameObject().Destroy();
}

void Boom::OnTriggerEnter2D(engine::Collider2D& other) { Touched(other.gameObject()); }

void Boom::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Touched(collision.gameObject());
}

void Boom::Update() {
  // timeLeft is not counted down here; it acts as a signal. Its default of 1 holds the blast back
  // until Explosion() sets it to -1.
  if (timeLeft < 0 && !isExplode) Blast();
}

void Boom::Blast() {
  isExplode = true;
  if (!deathEffect.empty())
    world().Instantiate(deathEffect.path, transform().position(), transform().rotation());
  PlaySound("Bomb");
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (physics) {
    // One strike per object, however many colliders it has in reach.
    std::vector<engine::GameObject*> struck;
    // Targets are gathered first and struck afterwards, so no object is destroyed or switched off
    // while the colliders are still being walked. The bomb leaves itself out of the list.
    for (engine::Collider2D* c : physics->OverlapCircleAll(transform().position(), distanceToBomb))
      if (&c->gameObject() != &gameObject() &&
          std::find(struck.begin(), struck.end(), &c->gameObject()) == struck.end())
        struck.push_back(&c->gameObject());
    for (engine::GameObject* go : struck) Strike(*go);
  }
  gameObject().Destroy();
}

}  // namespace game::balloon
