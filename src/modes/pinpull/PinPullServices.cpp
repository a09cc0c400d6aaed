/*
 * Sends the mode's sounds, haptics, events and screen requests to the matching hook in the world's
 * PinPullServices when it is set, and otherwise to the shell's own service. Where that fallback is
 * a singleton with no instance, the call does nothing. Pooled effects have no hook and go straight
 * to the world's pools.
 */
#include "modes/pinpull/PinPullServices.h"

#include "engine/core/World.h"
#include "engine/kit/PoolingManager.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/TrackingManager.h"
#include "shell/Vibration.h"

namespace game::pinpull {

PinPullServices* Services(engine::World& world) { return world.Get<PinPullServices>(); }

void Shot(engine::World& world, const std::string& name, float volume, float delay) {
  // Both the subsystem and the hook are tested, because calling an empty std::function throws.
  if (auto* s = Services(world); s && s->shot) {
    s->shot(name, volume, delay);
  } else if (auto* audio = AudioManager::Instance()) {
    audio->Shot(name, volume, delay);
  }
}

bool HasAudio(engine::World& world) {
  auto* s = Services(world);
  // Tests the same two routes as Shot, so it is true exactly when Shot has somewhere to send a
  // sound.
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

void SpawnEffect(engine::World& world, engine::PoolKind kind, engine::Vec2 position, float scale,
                 float returnAfter) {
  auto& pools = engine::PoolingManager::Of(world);
  // With no object from the pool the effect is skipped. The scale is set on each spawn, since a
  // reused object may still carry that of its last use.
  if (engine::GameObject* effect = pools.GetObject(kind, position)) {
    effect->transform().SetLocalScale({scale, scale});
    pools.DisableObject(*effect, returnAfter);
  }
}

void ClearScreenCache(engine::World& world) {
  if (auto* s = Services(world); s && s->clearScreenCache)
    s->clearScreenCache();
  else if (auto* canvas = CanvasManager::Instance())
    canvas->ClearAllCacheUI();
}

void OpenScreen(engine::World& world, const std::string& path,
                const std::vector<std::any>& params) {
  if (auto* s = Services(world); s && s->openScreen) {
    s->openScreen(path, params);
  } else if (auto* canvas = CanvasManager::Instance()) {
    // The canvas takes Params rather than a vector, so the values are added one by one in the
    // caller's order.
    Params p;
    for (const auto& v : params) p.Add(v);
    canvas->Init(CanvasManager::kDefaultFolder, path, std::move(p));
  }
}

void PushPopup(engine::World& world, const std::string& path) {
  if (auto* s = Services(world); s && s->pushPopup)
    s->pushPopup(path);
  else if (auto* canvas = CanvasManager::Instance())
    canvas->Push(path);
}

}  // namespace game::pinpull
