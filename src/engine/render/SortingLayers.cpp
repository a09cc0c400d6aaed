/*
 * Reads an ordered list of layer names from a JSON file and turns a name into its index there,
 * which is its place in the draw order.
 */
#include "engine/render/SortingLayers.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace engine {

SortingLayers::SortingLayers() : names_{"Default"} {}

Result<bool> SortingLayers::Load(const std::filesystem::path& file) {
  auto read = ReadJsonFile(file, file.string(), kMaxDataFileBytes);
  if (!read) return read.error();
  nlohmann::json& j = read.value();
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array())
    return LoadError{LoadErrorKind::Syntax, file.string(), "/layers",
                     "expected {\"layers\": [names in draw order]}"};
  std::vector<std::string> names;
  for (size_t i = 0; i < j["layers"].size(); ++i) {
    const auto& v = j["layers"][i];
    if (!v.is_string() || v.get<std::string>().empty())
      return LoadError{LoadErrorKind::WrongType, file.string(), "/layers/" + std::to_string(i),
                       "expected a layer name"};
    names.push_back(v.get<std::string>());
  }
  // Assigned only after each entry has passed its check, so a failed load leaves the previous
  // names and default order in force.
  names_ = std::move(names);
  // With ["Background", "Default", "Effects"] an unknown name gets order 1; a list without
  // "Default" sends unknown names to 0, the first layer.
  defaultOrder_ = 0;
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == "Default") defaultOrder_ = static_cast<int>(i);
  return true;
}

int SortingLayers::Order(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return defaultOrder_;
}

bool SortingLayers::Has(std::string_view name) const {
  for (auto& n : names_)
    if (n == name) return true;
  return false;
}

}  // namespace engine
