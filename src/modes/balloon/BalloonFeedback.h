#pragma once
// The few calls every balloon item makes on the shell: a buzz, a sound, an event, the room
// the camera shows. One place, so the items read as their rules.

#include <any>
#include <string_view>

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/AudioManager.h"
#include "shell/CameraManager.h"
#include "shell/GameData.h"
#include "shell/Vibration.h"

namespace game::balloon {

inline void Buzz(engine::World& world, int milliseconds) {
  Vibration::Vibrate(world, milliseconds);
}

inline void PlaySound(std::string_view clip) {
  if (auto* audio = AudioManager::Instance()) audio->Shot(clip);
}

inline void Raise(engine::World& world, std::string_view name, const std::any& payload = {}) {
  if (auto* bus = world.Get<engine::EventBus>()) bus->Emit(name, payload);
}

// Whether the player has sound effects on (a looping source checks before it starts).
inline bool SoundEffectsOn() {
  auto* data = GameData::Instance();
  return !data || data->SoundFX();
}

// The room the camera shows; 0 without a camera manager.
inline int CurrentRoom() {
  auto* camera = CameraManager::Instance();
  return camera ? camera->idRoomCurrent : 0;
}

}  // namespace game::balloon
