#pragma once
// Who a killing contact hits, and the kill itself, as every hazard of this mode does it: the
// hero (tag "Player") dies by a cause and the level is lost; an enemy (tag "enemy" or "Pet")
// dies by a cause. A victim already dead changes nothing.

#include "modes/pinpull/PinPullTypes.h"

namespace engine {
class Collider2D;
class World;
}  // namespace engine

namespace game::pinpull {

class CharacterPinPullBase;
class EnemyPinPullBase;

// The level's hero when `other` is tagged "Player" (the level manager's, else its parent's).
CharacterPinPullBase* HeroOf(engine::Collider2D& other);
// The enemy `other` belongs to when it is tagged "enemy" or "Pet".
EnemyPinPullBase* EnemyOf(engine::Collider2D& other);

// Cause, death, the level's loss, then `sound` (nullptr or empty for none).
void KillHero(engine::World& world, CharacterPinPullBase& hero, TypeCharacterPinPullDie cause,
              const char* sound = nullptr);
void KillEnemy(engine::World& world, EnemyPinPullBase& enemy, TypeEnemyPinPullDie cause,
               const char* sound = nullptr);

// Kills the hero or the enemy `other` belongs to; false when it is neither.
bool KillWhatItIs(engine::World& world, engine::Collider2D& other,
                  TypeCharacterPinPullDie heroCause, TypeEnemyPinPullDie enemyCause,
                  const char* sound = nullptr);

}  // namespace game::pinpull
