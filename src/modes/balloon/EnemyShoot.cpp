/*
 * Fires pooled bullets from a timed routine while the camera is in this shooter's room. Start sets
 * the idle pose and muzzle offset, and Update polls until the room is right, then starts
 * ShootLoop. The loop waits, plays the attack and calls Shoot, which aims a bullet and launches
 * it.
 */
#include "modes/balloon/EnemyShoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/physics/Collider2D.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BrevikManager.h"
#include "modes/balloon/Bullet.h"

namespace game::balloon {

bool EnemyShoot::CheckReferences(std::string& field, std::string& message) const {
  if (!shootPoint) {
    field = "shootPoint";
    message = "a shooter needs the point its bullets leave from";
    return false;
  }
  if (missille.empty()) {
    field = "missille";
    message = "a shooter needs the bullet template it fires";
    return false;
  }
  return true;
}

void EnemyShoot::Start() {
  if (auto* g = graphic.Get()) g->SetAnimation(0, "Mode_Up/idle_gun", true);
  // The muzzle sits a little inside the gun, on the side it points to.
  if (enemyShootType == EnemyShootType::Left) offset = {kMuzzleOffset, 0};
  // A shoot type other than Left or Right keeps the offset it was loaded with.
  if (enemyShootType == EnemyShootType::Right) offset = {-kMuzzleOffset, 0};
}

bool EnemyShoot::InItsRoom() const {
  auto* manager = BrevikManager::Instance();
  return manager && manager->IsPlaying() && CurrentRoom() == ID;
}

void EnemyShoot::Update() {
  if (canShoot || !InItsRoom()) return;
  // Nothing here clears this again, so the routine cannot be started a second time.
  canShoot = true;
  StartRoutine("Shoot", ShootLoop());
}

engine::Routine EnemyShoot::ShootLoop() {
  // Checked after every wait as well: a shooter whose room scrolled away mid-aim holds fire.
  while (InItsRoom()) {
    // The two waits add up: with shootDelay 1 and the 0.1 aim, shots come about 1.1 seconds apart.
    co_await engine::Wait::Seconds(shootDelay);
    if (!InItsRoom()) break;
    if (auto* g = graphic.Get()) {
      g->SetAnimation(0, "Mode_Up/attack_gun", false);
      // Queued behind the attack, so the idle loop resumes when that has played through.
      g->AddAnimation(0, "Mode_Up/idle_gun", true, 0);
    }
    co_await engine::Wait::Seconds(kAimSeconds);
    if (!InItsRoom()) break;
    Shoot();
  }
}

void EnemyShoot::Shoot() {
  engine::Transform* point = shootPoint.Get();
  if (!point) return;
  engine::GameObject* shot = engine::ObjectPoolExtensions::Spawn(world(), missille.path, nullptr,
                                                                 point->position() + offset);
  if (!shot) return;
  ++shots_;
  PlaySound("EnemyShoot");
  auto* bullet = shot->GetComponent<Bullet>();
  if (!bullet) return;
  engine::Transform* look =
      shot->transform().childCount() > 0 ? shot->transform().GetChild(0) : nullptr;
  if (enemyShootType == EnemyShootType::Right) {
    // Right follows the shooter's own mirroring: at scale x -1 the bullet gets -30 and its look
    // (0.5, 0.5), unmirrored 30 and (-0.5, 0.5). Left ignores the scale.
    float sign = transform().localScale().x < 0 ? -1.0f : 1.0f;
    bullet->xValue = sign * kBulletSpeed;
    if (look) look->SetLocalScale({sign * -0.5f, 0.5f});
  } else if (enemyShootType == EnemyShootType::Left) {
    bullet->xValue = -kBulletSpeed;
    if (look) look->SetLocalScale({-1, 1});
  }
  // Comes after xValue is set, so the bullet starts with this shot's speed.
  bullet->Launch();
}

void EnemyShoot::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("MapRestrict")) DestroyEnemy();
}

}  // namespace game::balloon
