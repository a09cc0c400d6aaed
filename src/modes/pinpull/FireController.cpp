/*
 * Gives the hero or an enemy entering the trigger the Larva death, the same as lava.
 */
#include "modes/pinpull/FireController.h"

#include "engine/core/World.h"
#include "modes/pinpull/Victims.h"

namespace game::pinpull {

void FireController::OnTriggerEnter2D(engine::Collider2D& other) {
  KillWhatItIs(world(), other, TypeCharacterPinPullDie::Larva, TypeEnemyPinPullDie::Larva);
}

}  // namespace game::pinpull
