/*
 * Hands out effects by kind on top of a TemplatePool: the kind picks a template path, the pool
 * supplies an instance, and its particles are restarted. Timed returns wait in returns_, which
 * moves on when UpdateTweens runs. A scene unload drops those waits and recycles what is still
 * out.
 */
#include "engine/kit/PoolingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ReplayEffects(GameObject& go) {
  for (ParticleSystem* p : go.GetComponentsInChildren<ParticleSystem>(true)) {
    p->Stop(true);
    p->Play();
  }
}

PoolingManager::PoolingManager(World& world) : pool_(world) {
  // None gets no entry, so unless SetTemplate adds one, TemplateOf gives an empty path and
  // GetObject returns nullptr.
  for (auto& [name, kind] : NamesOf(PoolKind{}))
    if (kind != PoolKind::None) templates_[static_cast<int>(kind)] = std::string("Effects/") + name;
}

PoolingManager& PoolingManager::Of(World& world) {
  if (auto* p = world.Get<PoolingManager>()) return *p;
  return world.AddSystem<PoolingManager>(world);
}

void PoolingManager::SetTemplate(PoolKind kind, std::string resourcePath) {
  templates_[static_cast<int>(kind)] = std::move(resourcePath);
}

const std::string& PoolingManager::TemplateOf(PoolKind kind) const {
  static const std::string none;
  auto it = templates_.find(static_cast<int>(kind));
  return it == templates_.end() ? none : it->second;
}

GameObject* PoolingManager::GetObject(PoolKind kind, Vec2 position, Transform* parent) {
  const std::string& path = TemplateOf(kind);
  if (path.empty()) return nullptr;
  GameObject* go = pool_.Spawn(path, parent, position);
  if (go) ReplayEffects(*go);
  return go;
}

void PoolingManager::DisableObject(GameObject& go, float seconds) {
  returns_.Add(go, seconds, [this](GameObject& g) {
    if (!pool_.Recycle(g)) g.SetActive(false);  // not pooled: just hide it
  });
}

void PoolingManager::DisableAllObject() {
  // Waiting returns go first: one left over could hide an instance that has since been handed out
  // again.
  returns_.Clear();
  pool_.RecycleAll();
}

void PoolingManager::UpdateTweens(World&, float dt, float) { returns_.Advance(dt); }

void PoolingManager::OnSceneUnloading(World&) { DisableAllObject(); }

}  // namespace engine
