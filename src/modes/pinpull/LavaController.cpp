/*
 * Burns what enters the lava until isStone() holds, after which neither trigger handler does
 * anything. Contact with water or stone is checked in the stay handler, so it is tested again for
 * as long as the contact lasts.
 */
#include "modes/pinpull/LavaController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "modes/pinpull/Victims.h"

namespace game::pinpull {

void LavaController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isStone()) return;
  KillWhatItIs(world(), other, TypeCharacterPinPullDie::Larva, TypeEnemyPinPullDie::Larva,
               "LavaBurnPlayer");
}

void LavaController::OnTriggerStay2D(engine::Collider2D& other) {
  if (isStone()) return;
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Stone") || go.CompareTag("Water")) ChangeStone();
}

void LavaController::OnCollisionEnter2D(const engine::Collision2D& collision) {
  ImpactSound(collision, "LarvaHit");
}

void LavaController::SetStatusForChangeStone() {
  Unit::SetStatusForChangeStone();
  // Runs after Unit's own change of status, which this override must keep calling.
  ShowStoneLook(lavarChildObject.Get(), stoneObject.Get());
}

}  // namespace game::pinpull
