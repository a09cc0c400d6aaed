/*
 * Routes the shared actor's sound and death-effect hooks to this mode's Shot and SpawnEffect,
 * passing the actor's own world.
 */
#include "modes/pinpull/PinPullActor.h"

#include "modes/pinpull/PinPullServices.h"

namespace game::pinpull {

void PinPullActor::PlaySound(const std::string& name) { Shot(world(), name, 1, 0); }

void PinPullActor::SpawnDeathEffect(engine::PoolKind kind, engine::Vec2 at, float scale,
                                    float seconds) {
  SpawnEffect(world(), kind, at, scale, seconds);
}

}  // namespace game::pinpull
