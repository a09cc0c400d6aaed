/*
 * Tracks each instance in one of two places: out_ while in use, together with its template path,
 * or that path's free list while hidden. Spawn moves an instance from free to out, and Recycle
 * moves it back. Both places hold Ref handles that turn empty once the object is gone, and Prune
 * clears those out.
 */
#include "engine/kit/TemplatePool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void TemplatePool::Prune() {
  for (auto& [path, list] : free_) std::erase_if(list, [](const Ref<GameObject>& r) { return !r; });
  std::erase_if(out_, [](const Out& o) { return !o.object; });
}

GameObject* TemplatePool::Spawn(std::string_view resourcePath, Transform* parent, Vec2 position,
                                float rotation) {
  Prune();
  GameObject* go = nullptr;
  auto& list = free_[std::string(resourcePath)];
  // Takes from the back, so the instance returned last is reused first; those gone or being
  // destroyed are dropped on the way.
  while (!list.empty() && !go) {
    go = list.back().Get();
    list.pop_back();
    if (go && go->IsDestroying()) go = nullptr;
  }
  if (go) {
    if (go->transform().parent() != parent) go->transform().SetParent(parent, false);
  } else {
    go = world_.Instantiate(resourcePath, parent);
    if (!go) return nullptr;
  }
  // Placed before it is activated, so a reused instance does not become active at its old spot.
  go->transform().SetPosition(position);
  go->transform().SetRotation(rotation);
  go->SetActive(true);
  out_.push_back({Ref<GameObject>(go), std::string(resourcePath)});
  return go;
}

bool TemplatePool::Recycle(GameObject& go) {
  auto it =
      std::find_if(out_.begin(), out_.end(), [&go](const Out& o) { return o.object.Get() == &go; });
  if (it == out_.end()) return false;
  go.SetActive(false);
  free_[it->path].emplace_back(&go);
  out_.erase(it);
  return true;
}

void TemplatePool::RecycleAll() {
  // Recycle erases from out_, which would invalidate a loop over out_ itself, so this walks a
  // copy.
  auto out = out_;
  for (auto& o : out)
    if (GameObject* go = o.object.Get()) Recycle(*go);
  Prune();
}

bool TemplatePool::Owns(const GameObject& go) const {
  for (auto& o : out_)
    if (o.object.Get() == &go) return true;
  for (auto& [path, list] : free_)
    for (auto& r : list)
      if (r.Get() == &go) return true;
  return false;
}

int TemplatePool::freeCount(std::string_view resourcePath) const {
  auto it = free_.find(std::string(resourcePath));
  if (it == free_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [](const Ref<GameObject>& r) { return bool(r); }));
}

int TemplatePool::liveCount() const {
  return static_cast<int>(
      std::count_if(out_.begin(), out_.end(), [](const Out& o) { return bool(o.object); }));
}

}  // namespace engine
