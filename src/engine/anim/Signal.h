#pragma once
// A list of listeners called in the order they connected. A listener may be bound to an
// object's lifetime token and is dropped once that object is gone, so a component that
// listens to a skeleton's events never has to disconnect in OnDestroy.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;

  // Returns an id for Disconnect.
  int Connect(Fn fn, std::weak_ptr<const void> life = {}) {
    int id = ++lastId_;
    bool bound = !life.expired();
    listeners_.push_back({id, std::move(fn), std::move(life), bound});
    return id;
  }
  void Disconnect(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  void Clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }

  // Calls every listener connected before the call began; listeners may connect or
  // disconnect (themselves or others) while it runs.
  void operator()(Args... args) {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (auto& l : snapshot) {
      if (l.bound && l.life.expired()) continue;
      bool stillConnected = false;
      for (auto& cur : listeners_) stillConnected |= cur.id == l.id;
      if (stillConnected && l.fn) l.fn(args...);
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.bound && l.life.expired(); });
  }

 private:
  struct Listener {
    int id;
    Fn fn;
    std::weak_ptr<const void> life;
    bool bound;
  };
  std::vector<Listener> listeners_;
  int lastId_ = 0;
};

}  // namespace engine
