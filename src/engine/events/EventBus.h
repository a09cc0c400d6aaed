#pragma once
// The string-keyed event bus: components subscribe to a name with a callback, emit a name with
// or without a payload, and may attach a data group (a list of values) to a name before
// emitting. A subscription made with an owner's lifetime token vanishes with the owner.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

using EventValue = std::variant<int, float, bool, std::string>;

class EventBus : public Subsystem {
 public:
  using Callback = std::function<void(const std::any& payload)>;

  // Returns an id for Unsubscribe. With an owner token the subscription ends with the owner.
  uint64_t Subscribe(std::string name, Callback cb, std::weak_ptr<const void> owner = {});
  void Unsubscribe(uint64_t id);
  void UnsubscribeAll(std::string_view name);
  // Calls every subscriber of `name` in subscription order. Subscribers added or removed
  // during the call take effect for the next emit.
  void Emit(std::string_view name, const std::any& payload = {});

  void SetDataGroup(std::string name, std::vector<EventValue> values);
  // Empty when none was attached.
  const std::vector<EventValue>& GetDataGroup(std::string_view name) const;
  void ClearAll();
  size_t SubscriberCount(std::string_view name) const;

 private:
  struct Sub {
    uint64_t id;
    std::string name;
    Callback cb;
    std::weak_ptr<const void> owner;
    bool owned;
  };
  std::vector<Sub> subs_;
  std::unordered_map<std::string, std::vector<EventValue>> groups_;
  uint64_t nextId_ = 1;
};

// Reads a data group value of the wanted type, or a default on a mismatch.
template <class T>
T GroupValue(const std::vector<EventValue>& group, size_t index, T fallback = T{}) {
  if (index >= group.size()) return fallback;
  if (auto* v = std::get_if<T>(&group[index])) return *v;
  if constexpr (std::is_same_v<T, float>) {
    if (auto* i = std::get_if<int>(&group[index])) return static_cast<float>(*i);
  }
  return fallback;
}

}  // namespace engine
