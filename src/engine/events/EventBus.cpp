/*
 * Stores subscriptions in one vector, in the order they were made, and delivers a named emit
 * synchronously through it. Emit first takes a snapshot of matching ids, then looks each one up
 * again, so callbacks may subscribe, unsubscribe or emit without breaking the loop.
 */
#include "engine/events/EventBus.h"

#include <algorithm>

namespace engine {

uint64_t EventBus::Subscribe(std::string name, Callback cb, std::weak_ptr<const void> owner) {
  bool owned = !owner.expired();
  subs_.push_back({nextId_, std::move(name), std::move(cb), std::move(owner), owned});
  return nextId_++;
}

void EventBus::Unsubscribe(uint64_t id) {
  std::erase_if(subs_, [id](const Sub& s) { return s.id == id; });
}

void EventBus::UnsubscribeAll(std::string_view name) {
  std::erase_if(subs_, [name](const Sub& s) { return s.name == name; });
}

void EventBus::Emit(std::string_view name, const std::any& payload) {
  // Entries whose owner has died are dropped here, for every name; until some emit runs they stay
  // in the vector.
  std::erase_if(subs_, [](const Sub& s) { return s.owned && s.owner.expired(); });
  std::vector<uint64_t> ids;
  for (auto& s : subs_)
    if (s.name == name) ids.push_back(s.id);
  for (uint64_t id : ids) {
    auto it = std::find_if(subs_.begin(), subs_.end(), [id](const Sub& s) { return s.id == id; });
    // A subscriber removed by an earlier callback of this emit is skipped, not called one last
    // time.
    if (it == subs_.end() || (it->owned && it->owner.expired())) continue;
    Callback cb = it->cb;  // the callback may unsubscribe itself
    cb(payload);
  }
}

void EventBus::SetDataGroup(std::string name, std::vector<EventValue> values) {
  groups_[std::move(name)] = std::move(values);
}

const std::vector<EventValue>& EventBus::GetDataGroup(std::string_view name) const {
  // The shared empty vector lets a miss return a reference that stays valid.
  static const std::vector<EventValue> empty;
  auto it = groups_.find(std::string(name));
  return it == groups_.end() ? empty : it->second;
}

void EventBus::ClearAll() {
  subs_.clear();
  groups_.clear();
}

size_t EventBus::SubscriberCount(std::string_view name) const {
  return static_cast<size_t>(std::count_if(subs_.begin(), subs_.end(), [name](const Sub& s) {
    return s.name == name && !(s.owned && s.owner.expired());
  }));
}

}  // namespace engine
