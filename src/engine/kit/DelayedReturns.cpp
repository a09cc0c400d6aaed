/*
 * Keeps a countdown per object and runs its callback once the time is used up.
 */
#include "engine/kit/DelayedReturns.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void DelayedReturns::Add(GameObject& go, float seconds, std::function<void(GameObject&)> done) {
  std::erase_if(pending_, [&go](const Entry& e) { return e.object.Get() == &go; });
  pending_.push_back({Ref<GameObject>(&go), std::max(0.0f, seconds), std::move(done)});
}

void DelayedReturns::Advance(float dt) {
  // Callbacks may add entries; collect the due ones first.
  std::vector<Entry> due;
  for (auto& e : pending_) {
    e.remaining -= dt;
    // The tolerance absorbs rounding left by repeated subtraction; a delay of 0 is due at the next
    // Advance, even with dt 0.
    if (e.remaining <= 1e-6f) due.push_back(e);
  }
  // Erased before the callbacks run, so an entry that a callback adds for the same object
  // survives.
  std::erase_if(pending_, [](const Entry& e) { return !e.object || e.remaining <= 1e-6f; });
  for (auto& e : due)
    if (GameObject* go = e.object.Get(); go && !go->IsDestroying() && e.done) e.done(*go);
}

bool DelayedReturns::Pending(const GameObject& go) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&go](const Entry& e) { return e.object.Get() == &go; });
}

}  // namespace engine
