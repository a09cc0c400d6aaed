/*
 * Applies the gas rule when something enters the particle's trigger: HeroOf is asked first and
 * EnemyOf only if it finds no hero, so a masked hero simply passes. Other colliders are ignored.
 */
#include "modes/pinpull/GasController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/Victims.h"

namespace game::pinpull {

void GasController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (CharacterPinPullBase* hero = HeroOf(other)) {
    // The mask protects him.
    if (hero->itemType != ItemPinPullType::Mask)
      KillHero(world(), *hero, TypeCharacterPinPullDie::Axit, "PlayerDiePoison");
  } else if (EnemyPinPullBase* enemy = EnemyOf(other)) {
    KillEnemy(world(), *enemy, TypeEnemyPinPullDie::Axit);
  }
}

}  // namespace game::pinpull
