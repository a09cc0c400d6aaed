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
    // While the signal fires the list must not move (a listener runs from it), so new ones
    // wait in `joining_` until the outermost call ends.
    (firing_ ? joining_ : listeners_).push_back({id, std::move(fn), std::move(life), bound});
    return id;
  }
  void Disconnect(int id) {
    std::erase_if(joining_, [id](const Listener& l) { return l.id == id; });
    if (firing_) {
      for (Listener& l : listeners_)
        if (l.id == id) l.gone = true;  // erased when the outermost call ends
      return;
    }
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  void Clear() {
    joining_.clear();
    if (firing_) {
      for (Listener& l : listeners_) l.gone = true;
      return;
    }
    listeners_.clear();
  }
  bool empty() const { return listeners_.empty() && joining_.empty(); }

  // Calls every listener connected before the call began; listeners may connect or
  // disconnect (themselves or others) while it runs. No copy of the list is made, so firing
  // allocates nothing.
  void operator()(Args... args) {
    if (listeners_.empty()) return;
    ++firing_;
    for (size_t i = 0; i < listeners_.size(); ++i) {
      Listener& l = listeners_[i];
      if (l.gone || (l.bound && l.life.expired())) continue;
      if (l.fn) l.fn(args...);
    }
    if (--firing_ > 0) return;
    std::erase_if(listeners_,
                  [](const Listener& l) { return l.gone || (l.bound && l.life.expired()); });
    for (Listener& l : joining_) listeners_.push_back(std::move(l));
    joining_.clear();
  }

 private:
  struct Listener {
    int id;
    Fn fn;
    std::weak_ptr<const void> life;
    bool bound;
    bool gone = false;  // disconnected while the signal fired
  };
  std::vector<Listener> listeners_;
  std::vector<Listener> joining_;  // connected while the signal fired
  int firing_ = 0;                 // depth of calls in progress
  int lastId_ = 0;
};

}  // namespace engine
