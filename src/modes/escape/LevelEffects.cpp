/*
 * Wraps the pool, audio, vibration and event services so that level objects can call them without
 * checking whether each one exists.
 */
#include "modes/escape/LevelEffects.h"

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/kit/PoolingManager.h"
#include "shell/AudioManager.h"
#include "shell/GameData.h"
#include "shell/Vibration.h"

namespace game::escape {

engine::GameObject* SpawnEffect(engine::World& world, const engine::TemplateRef& effect,
                                engine::Vec2 at) {
  constexpr float kEffectSeconds = 1.5f;
  if (effect.empty()) return nullptr;
  auto& pools = engine::PoolingManager::Of(world);
  engine::GameObject* go = pools.pool().Spawn(effect.path, nullptr, at);
  // The pool takes the effect back after 1.5 seconds, so callers should not hold the returned
  // pointer longer.
  if (go) pools.DisableObject(*go, kEffectSeconds);
  return go;
}

void PlayShot(engine::World& world, std::string_view sound) {
  // Without GameData the sound still plays; only an explicit "off" setting silences it.
  if (auto* data = GameData::I(); data && !data->SoundFX()) return;
  if (auto* audio = AudioManager::Instance()) audio->Shot(sound);
}

void Vibrate(engine::World& world, int milliseconds) { Vibration::Vibrate(world, milliseconds); }

void Emit(engine::World& world, const char* event) {
  if (auto* bus = world.Get<engine::EventBus>()) bus->Emit(event);
}

}  // namespace game::escape
