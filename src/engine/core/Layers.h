#pragma once
// The 32 named layers of the project (data/project/layers.json). Objects carry a layer index;
// physics and cameras filter by masks of these.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/LoadError.h"

namespace engine {

using LayerMask = uint32_t;

class Layers {
 public:
  static constexpr int kCount = 32;

  Layers();
  // Reads {"layers": ["Default", ...]} (up to 32 names; "" for unused slots).
  Result<bool> Load(const std::filesystem::path& file);

  const std::string& Name(int layer) const;
  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // Mask of the named layers; unknown names are ignored.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
