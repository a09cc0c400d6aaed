#pragma once
// Named sorting layers in draw order (data/project/sorting.json: {"layers": ["Background", ...]}).
// A renderer names its layer; unknown names draw in "Default".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LoadError.h"

namespace engine {

class SortingLayers {
 public:
  SortingLayers();
  Result<bool> Load(const std::filesystem::path& file);
  // Draw order of a layer (0 first); "Default" for unknown names.
  int Order(std::string_view name) const;
  bool Has(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  int defaultOrder_ = 0;
};

}  // namespace engine
