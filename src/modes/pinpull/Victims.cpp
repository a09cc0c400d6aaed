/*
 * Sorts a touched collider into hero, enemy or neither by its tag, and carries out the kill.
 * KillWhatItIs joins the lookups to the kills; a caller that needs a step in between, such as an
 * effect, uses the parts itself.
 */
#include "modes/pinpull/Victims.h"

#include "engine/physics/Collider2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullServices.h"

namespace game::pinpull {

CharacterPinPullBase* HeroOf(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return nullptr;
  // The level's registered hero wins; the collider's own parents are searched only when there is
  // no level manager or it holds no hero.
  if (auto* level = LevelPinPullManager::Instance(); level && level->charBase)
    return level->charBase.Get();
  return other.gameObject().GetComponentInParent<CharacterPinPullBase>();
}

EnemyPinPullBase* EnemyOf(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (!go.CompareTag("enemy") && !go.CompareTag("Pet")) return nullptr;
  return go.GetComponentInParent<EnemyPinPullBase>();
}

void KillHero(engine::World& world, CharacterPinPullBase& hero, TypeCharacterPinPullDie cause,
              const char* sound) {
  // Keeps repeated contacts from counting twice: a victim that can no longer be aimed at keeps its
  // cause, and neither the loss nor the sound comes again.
  if (!hero.CanAim()) return;
  hero.typeCharacterDie = cause;
  hero.Dead();
  if (auto* game = GamePinPullManager::Instance()) game->Lose();
  if (sound && *sound) Shot(world, sound, 1, 0);
}

void KillEnemy(engine::World& world, EnemyPinPullBase& enemy, TypeEnemyPinPullDie cause,
               const char* sound) {
  if (!enemy.CanAim()) return;
  enemy.typeEnemyPinPullDie = cause;
  enemy.Dead();
  if (sound && *sound) Shot(world, sound, 1, 0);
}

bool KillWhatItIs(engine::World& world, engine::Collider2D& other,
                  TypeCharacterPinPullDie heroCause, TypeEnemyPinPullDie enemyCause,
                  const char* sound) {
  if (CharacterPinPullBase* hero = HeroOf(other)) {
    KillHero(world, *hero, heroCause, sound);
    // True means a hero was touched, not that he died just now: KillHero may have left him as he
    // was.
    return true;
  }
  if (EnemyPinPullBase* enemy = EnemyOf(other)) {
    KillEnemy(world, *enemy, enemyCause, sound);
    return true;
  }
  return false;
}

}  // namespace game::pinpull
