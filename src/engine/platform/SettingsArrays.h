#pragma once
// The list codec of the settings store: an ordered list of 32-bit integers or of texts kept
// under one key as a JSON array, so any text (with "-", commas, quotes, unicode) comes back
// unchanged. A key that was never written, or holds something else, reads as an empty list.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore;

class SettingsArrays {
 public:
  static void SetIntArray(SettingsStore& store, std::string_view key,
                          const std::vector<int>& values);
  static std::vector<int> GetIntArray(SettingsStore& store, std::string_view key);
  static void SetStringArray(SettingsStore& store, std::string_view key,
                             const std::vector<std::string>& values);
  static std::vector<std::string> GetStringArray(SettingsStore& store, std::string_view key);
};

}  // namespace engine
