#pragma once
// The table of component types that templates may name, with their reflected fields.
// Each library registers its types once at start-up (see the Register*Components functions);
// unknown type names in a template are load errors.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class Component;

class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    const TypeInfo* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
  };

  // Registers T under `name` (by convention the C++ class name). Registering T again under
  // the same name changes nothing (a library's Register function may run twice on one
  // registry); the same name for another type is a program error, thrown at start-up rather
  // than letting templates silently build the wrong type.
  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    const TypeInfo* type = &TypeInfoOf<T>();
    if (auto it = entries_.find(name); it != entries_.end()) {
      if (it->second.type == type) return;
      throw std::logic_error("component type name \"" + name +
                             "\" is registered twice, for two different types");
    }
    Entry e{name, type, [] { return std::unique_ptr<Component>(Component::Make<T>()); }};
    entries_.emplace(std::move(name), std::move(e));
  }

  const Entry* Find(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : &it->second;
  }
  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
