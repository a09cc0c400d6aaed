/*
 * Maps layer numbers 0 to 31 to names and back, and turns a set of names into a bit mask. The
 * table starts with built-in names, and Load replaces it as a whole from the "layers" list of a
 * JSON file.
 */
#include "engine/core/Layers.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace engine {

Layers::Layers() {
  // Defaults, so a world without project data still has the usual first layers.
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

Result<bool> Layers::Load(const std::filesystem::path& file) {
  std::string shown = file.filename().string();
  auto read = ReadJsonFile(file, shown, kMaxDataFileBytes);
  if (!read) return read.error();
  auto& j = read.value();
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array())
    return LoadError{LoadErrorKind::WrongType, shown, "/layers", "expected a list of layer names"};
  const auto& list = j["layers"];
  // This bound also keeps names[i] inside the array.
  if (list.size() > kCount)
    return LoadError{LoadErrorKind::Invalid, shown, "/layers", "more than 32 layers"};
  std::array<std::string, kCount> names;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string())
      return LoadError{LoadErrorKind::WrongType, shown, "/layers/" + std::to_string(i),
                       "expected a layer name"};
    names[i] = list[i].get<std::string>();
    // Empty names stand for unnamed slots and may repeat.
    for (size_t k = 0; k < i; ++k)
      if (!names[i].empty() && names[k] == names[i])
        return LoadError{LoadErrorKind::DuplicateKey, shown, "/layers/" + std::to_string(i),
                         "layer \"" + names[i] + "\" is named twice"};
  }
  // Assigned only once the whole list has passed, so a failed load keeps the old names. Slots past
  // the end of a shorter list become empty.
  names_ = std::move(names);
  return true;
}

const std::string& Layers::Name(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names_[static_cast<size_t>(layer)] : none;
}

int Layers::NameToLayer(std::string_view name) const {
  // Unnamed slots hold empty strings, so an empty name would match slot 3 of the defaults.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const {
  // Unknown names add no bit. With the default table, "Default" and "UI" give 1 | 32 = 33.
  LayerMask m = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
  return m;
}

}  // namespace engine
