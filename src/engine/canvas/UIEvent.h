#pragma once
// A list of callbacks a control invokes (a button's click, a toggle's change). A listener may
// name an owner; it is skipped once the owner is destroyed, so screens need not unsubscribe.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Fn fn) { return Add(std::move(fn), {}, false); }
  int AddListener(Fn fn, const Object& owner) {
    return Add(std::move(fn), owner.LifetimeToken(), true);
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Calls every listener in the order added. Listeners added or removed during the call take
  // effect from the next call.
  void Invoke(Args... args) {
    auto copy = listeners_;
    for (auto& l : copy) {
      if (l.owned && l.owner.expired()) continue;
      if (l.fn) l.fn(args...);
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.owned && l.owner.expired(); });
  }

 private:
  struct Listener {
    int id;
    Fn fn;
    std::weak_ptr<const void> owner;
    bool owned;
  };
  int Add(Fn fn, std::weak_ptr<const void> owner, bool owned) {
    listeners_.push_back({nextId_, std::move(fn), std::move(owner), owned});
    return nextId_++;
  }
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
