#pragma once
// Objects waiting to go back to their pool after a delay of game time.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class DelayedReturns {
 public:
  // Calls `done` with the object after `seconds`, unless the object is gone by then.
  // A second request for the same object replaces the first.
  void Add(GameObject& go, float seconds, std::function<void(GameObject&)> done);
  void Advance(float dt);
  void Clear() { pending_.clear(); }
  bool Pending(const GameObject& go) const;

 private:
  struct Entry {
    Ref<GameObject> object;
    float remaining;
    std::function<void(GameObject&)> done;
  };
  std::vector<Entry> pending_;
};

}  // namespace engine
