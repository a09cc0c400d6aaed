/*
 * Spawns effects by key from its own pool and takes them back after a delay counted down by
 * UpdateTweens.
 */
#include "engine/kit/ContentMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/kit/PoolingManager.h"

namespace engine {

ContentMgr& ContentMgr::Of(World& world) {
  if (auto* c = world.Get<ContentMgr>()) return *c;
  return world.AddSystem<ContentMgr>(world);
}

GameObject* ContentMgr::GetItem(std::string_view key, Vec2 position) {
  // Keys become resource paths: refuse anything that is not a plain name.
  if (key.empty() || key.find('/') != std::string_view::npos || !Resources::CheckPath(key).ok())
    return nullptr;
  GameObject* go = pool_.Spawn(TemplateFor(key), nullptr, position);
  // Runs on every spawn, since a reused instance has played before.
  if (go) ReplayEffects(*go);
  return go;
}

void ContentMgr::Despaw(GameObject& go, float seconds) {
  returns_.Add(go, seconds, [this](GameObject& g) {
    // Recycle returns false for an object the pool does not take back, which is then destroyed.
    if (!pool_.Recycle(g)) g.Destroy();
  });
}

}  // namespace engine
