#include "modes/pinpull/PinPullServices.h"

#include "engine/core/World.h"

namespace game::pinpull {

PinPullServices* Services(engine::World& world) { return world.Get<PinPullServices>(); }

void Shot(engine::World& world, const std::string& name, float volume, float delay) {
  if (auto* s = Services(world); s && s->shot) s->shot(name, volume, delay);
}

bool HasAudio(engine::World& world) {
  auto* s = Services(world);
  return s && s->shot;
}

void Haptic(engine::World& world, int strength) {
  if (auto* s = Services(world); s && s->haptic) s->haptic(strength);
}

void LogEvent(engine::World& world, const std::string& name) {
  if (auto* s = Services(world); s && s->logEvent) s->logEvent(name);
}

}  // namespace game::pinpull
