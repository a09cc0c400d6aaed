/*
 * Turns trigger contacts into deaths through HeroOf and EnemyOf, with KillHero and KillEnemy given
 * the cause and sound that fit the hazard. The box and the spikes act on entry alone, while a
 * falling stone also depends on isMoving, which its FixedUpdate keeps up to date for both of its
 * contact handlers.
 */
#include "modes/pinpull/Hazards.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/Victims.h"

namespace game::pinpull {

void ElectricBox::Blast() {
  SpawnEffect(world(), engine::PoolKind::ElectricBlast, transform().position(), 0.8f, 3.0f);
}

void ElectricBox::OnTriggerEnter2D(engine::Collider2D& other) {
  if (CharacterPinPullBase* hero = HeroOf(other)) {
    KillHero(world(), *hero, TypeCharacterPinPullDie::Elec, "ElectricBoom");
  } else if (EnemyPinPullBase* enemy = EnemyOf(other)) {
    // Tested before Blast(), so an enemy that cannot be aimed at causes neither spark nor sound.
    if (!enemy->CanAim()) return;
    Blast();
    KillEnemy(world(), *enemy, TypeEnemyPinPullDie::Elec, "ElectricBoom");
  } else if (other.gameObject().CompareTag("Water")) {
    Blast();
    Shot(world(), "ElectricBoom", 1, 0);
  }
}

void SpikeController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (CharacterPinPullBase* hero = HeroOf(other))
    KillHero(world(), *hero, hero->typeCharacterDie, "SpikeHit");
  else if (EnemyPinPullBase* enemy = EnemyOf(other))
    KillEnemy(world(), *enemy, TypeEnemyPinPullDie::Normal, "SpikeHit");
}

void FallObstaclePinPullController::FixedUpdate() {
  if (!myBody) return;
  engine::Vec2 v = myBody->velocity();
  // Each axis is tested by itself: (0, -1.2) is deadly, but (0.8, 0.8) is not, although its length
  // is about 1.13. The contact handlers use this stored answer and do not read the velocity at the
  // moment of contact. Without a body the flag is never raised here.
  isMoving = std::abs(v.y) >= kDeadlySpeed || std::abs(v.x) >= kDeadlySpeed;
}

void FallObstaclePinPullController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!isMoving) return;
  if (CharacterPinPullBase* hero = HeroOf(other))
    KillHero(world(), *hero, hero->typeCharacterDie, "StoneHit");
  else if (EnemyPinPullBase* enemy = EnemyOf(other))
    KillEnemy(world(), *enemy, TypeEnemyPinPullDie::Normal, "StoneHit");
}

void FallObstaclePinPullController::OnCollisionEnter2D(const engine::Collision2D&) {
  if (typeObstacleFall == TypeObstaceFall::BigStone && isMoving) Shot(world(), "StoneHit", 1, 0);
}

}  // namespace game::pinpull
