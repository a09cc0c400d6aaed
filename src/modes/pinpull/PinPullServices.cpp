#include "modes/pinpull/PinPullServices.h"

#include "engine/core/World.h"
#include "shell/AudioManager.h"
#include "shell/TrackingManager.h"
#include "shell/Vibration.h"

namespace game::pinpull {

PinPullServices* Services(engine::World& world) { return world.Get<PinPullServices>(); }

void Shot(engine::World& world, const std::string& name, float volume, float delay) {
  if (auto* s = Services(world); s && s->shot) {
    s->shot(name, volume, delay);
  } else if (auto* audio = AudioManager::Instance()) {
    audio->Shot(name, volume, delay);
  }
}

bool HasAudio(engine::World& world) {
  auto* s = Services(world);
  return (s && s->shot) || AudioManager::Instance() != nullptr;
}

void Haptic(engine::World& world, int strength) {
  if (auto* s = Services(world); s && s->haptic)
    s->haptic(strength);
  else
    Vibration::Vibrate(world, strength);
}

void LogEvent(engine::World& world, const std::string& name) {
  if (auto* s = Services(world); s && s->logEvent)
    s->logEvent(name);
  else
    TrackingManager::Track(name);
}

}  // namespace game::pinpull
