/*
 * Turns a touch on an attack zone into a kill, choosing the hero or enemy path by the touched
 * collider's tag and taking the victim from its parents.
 */
#include "modes/pinpull/TriggerAttackPlayer.h"

#include "engine/physics/Collider2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/EnemyPinPullBase.h"

namespace game::pinpull {

void TriggerAttackPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Player")) {
    auto* hero = go.GetComponentInParent<CharacterPinPullBase>();
    // A zone never strikes the character it belongs to.
    if (!hero || transform().IsChildOf(hero->transform())) return;
    // Written before CheckItem, so the cause is in place if that call ends in death.
    if (type == EnemyTypes::Dog) hero->typeCharacterDie = TypeCharacterPinPullDie::Bit;
    hero->CheckItem(ItemPinPullType::Weapon);
  } else if (go.CompareTag("Pet") || go.CompareTag("enemy")) {
    auto* enemy = go.GetComponentInParent<EnemyPinPullBase>();
    if (!enemy || transform().IsChildOf(enemy->transform())) return;
    // A "Pet" skips this and dies with the cause it already had.
    if (go.CompareTag("enemy")) enemy->typeEnemyPinPullDie = TypeEnemyPinPullDie::PlayerKill;
    enemy->Dead();
  }
}

}  // namespace game::pinpull
