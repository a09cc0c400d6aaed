/*
 * Stores vectors as JSON text through the store's string setter and rebuilds them from it. Both
 * getters read through ReadArray, which hands them an array whatever the key holds, and then skip
 * elements of the wrong type one at a time, so a bad element costs only itself and the rest keep
 * their order.
 */
#include "engine/platform/SettingsArrays.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {
nlohmann::json ReadArray(SettingsStore& store, std::string_view key) {
  std::string text = store.GetString(key);
  // GetString gives "" for an absent key or a value not stored as text, so both read as empty
  // without an error in the log.
  if (text.empty()) return nlohmann::json::array();
  auto parsed = ParseJson(text, "settings list");
  // Text that does not parse becomes a JSON null, which fails the array test below and is reported
  // there.
  nlohmann::json j = parsed ? std::move(parsed.value()) : nlohmann::json();
  if (!j.is_array()) {
    Debug::LogError("Settings list \"" + std::string(key) +
                    "\" is not a list; reading it as empty");
    return nlohmann::json::array();
  }
  return j;
}
}  // namespace

void SettingsArrays::SetIntArray(SettingsStore& store, std::string_view key,
                                 const std::vector<int>& values) {
  store.SetString(key, nlohmann::json(values).dump());
}

std::vector<int> SettingsArrays::GetIntArray(SettingsStore& store, std::string_view key) {
  std::vector<int> out;
  for (auto& v : ReadArray(store, key)) {
    // The range is tested in 64 bits before narrowing, so 2147483648 is skipped rather than
    // wrapped to a negative int.
    if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
        v.get<int64_t>() <= std::numeric_limits<int>::max())
      out.push_back(v.get<int>());
  }
  return out;
}

void SettingsArrays::SetStringArray(SettingsStore& store, std::string_view key,
                                    const std::vector<std::string>& values) {
  // Invalid UTF-8 is replaced rather than refused, so a write never throws.
  store.SetString(
      key, nlohmann::json(values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<std::string> SettingsArrays::GetStringArray(SettingsStore& store,
                                                        std::string_view key) {
  std::vector<std::string> out;
  for (auto& v : ReadArray(store, key))
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

}  // namespace engine
