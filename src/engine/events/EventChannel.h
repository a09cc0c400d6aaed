/*
 * Keeps the listeners of all ids in one vector and calls those of the posted id synchronously, in
 * registration order. Post works from a snapshot of handles, so a callback may register, remove or
 * clear listeners while the post is running; new ones wait for the next post.
 */
#pragma once
// A numbered event channel keyed by an enumeration (the game's EventID). Listeners register
// per id, posts carry an optional parameter, ClearAll drops every listener (scene changes).

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

template <class Id>
class EventChannel : public Subsystem {
 public:
  using Callback = std::function<void(const std::any& param)>;

  uint64_t Register(Id id, Callback cb, std::weak_ptr<const void> owner = {}) {
    bool owned = !owner.expired();
    listeners_.push_back({nextId_, id, std::move(cb), std::move(owner), owned});
    return nextId_++;
  }
  void Remove(uint64_t handle) {
    std::erase_if(listeners_, [handle](const L& l) { return l.handle == handle; });
  }
  void RemoveAll(Id id) {
    std::erase_if(listeners_, [id](const L& l) { return l.id == id; });
  }
  void Post(Id id, const std::any& param = {}) {
    std::vector<uint64_t> handles;
    for (auto& l : listeners_)
      if (l.id == id && !(l.owned && l.owner.expired())) handles.push_back(l.handle);
    for (uint64_t h : handles) {
      // Looked up afresh each time, since the previous callback may have moved or erased entries.
      auto it = std::find_if(listeners_.begin(), listeners_.end(),
                             [h](const L& l) { return l.handle == h; });
      if (it == listeners_.end() || (it->owned && it->owner.expired())) continue;
      // Runs a copy: if the callback removes itself or grows the vector, the stored function is
      // destroyed or moved while it runs.
      Callback cb = it->cb;
      cb(param);
    }
  }
  // nextId_ is not reset, so a handle from before the clear cannot remove a later listener.
  void ClearAll() { listeners_.clear(); }
  size_t ListenerCount(Id id) const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(),
                      [id](const L& l) { return l.id == id && !(l.owned && l.owner.expired()); }));
  }

 private:
  struct L {
    uint64_t handle;
    Id id;
    Callback cb;
    std::weak_ptr<const void> owner;
    bool owned;
  };
  std::vector<L> listeners_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
