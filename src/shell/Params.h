#pragma once
// The parameters a screen or popup is opened with: a list of values of any type, read back
// by position. A getter gives its default when the position is missing or holds another type;
// numbers convert between integer and floating types, and a number reads as an enum; nothing
// else converts (a stored enum reads only as that enum).

#include <any>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

class Params {
 public:
  Params() = default;
  Params(std::initializer_list<std::any> values) : values_(values) {}

  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  void Add(std::any value) { values_.push_back(std::move(value)); }
  // The raw value, or nullptr past the end.
  const std::any* At(size_t index) const {
    return index < values_.size() ? &values_[index] : nullptr;
  }
  bool Has(size_t index) const { return At(index) && At(index)->has_value(); }

  template <class T>
  T Get(size_t index, T fallback = T{}) const {
    const std::any* a = At(index);
    if (!a || !a->has_value()) return fallback;
    if (const T* v = std::any_cast<T>(a)) return *v;
    if constexpr (std::is_same_v<T, std::string>) {
      if (auto* s = std::any_cast<const char*>(a)) return *s ? std::string(*s) : fallback;
    } else if constexpr ((std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) ||
                         std::is_enum_v<T>) {
      double d;
      if (Number(*a, d)) return static_cast<T>(d);
    }
    return fallback;
  }
  int GetInt(size_t index, int fallback = 0) const { return Get<int>(index, fallback); }
  float GetFloat(size_t index, float fallback = 0) const { return Get<float>(index, fallback); }
  bool GetBool(size_t index, bool fallback = false) const { return Get<bool>(index, fallback); }
  std::string GetString(size_t index, std::string fallback = {}) const {
    return Get<std::string>(index, std::move(fallback));
  }

 private:
  // Integer and floating values (not bool, not text) as a double.
  static bool Number(const std::any& a, double& out) {
    if (auto* v = std::any_cast<int>(&a)) return out = *v, true;
    if (auto* v = std::any_cast<float>(&a)) return out = *v, true;
    if (auto* v = std::any_cast<double>(&a)) return out = *v, true;
    if (auto* v = std::any_cast<int64_t>(&a)) return out = double(*v), true;
    if (auto* v = std::any_cast<long long>(&a)) return out = double(*v), true;
    if (auto* v = std::any_cast<unsigned>(&a)) return out = *v, true;
    return false;
  }
  std::vector<std::any> values_;
};

}  // namespace game
