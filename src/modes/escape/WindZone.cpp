/*
 * Adds the zone's force to a prisoner while it is active.
 */
#include "modes/escape/WindZone.h"

#include "modes/escape/PrisonMovement.h"

namespace game::escape {

void WindZone::Activation(PrisonMovement& player) {
  if (active) player.AddForce(force);
}

}  // namespace game::escape
