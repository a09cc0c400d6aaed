#pragma once
// The level events ("lv_…", "race_…") of a player folder's analytics file, in order.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonLinesAnalytics.h"

inline std::vector<std::string> LevelEvents(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  std::ifstream in(folder / engine::JsonLinesAnalytics::kFileName);
  std::string line;
  while (std::getline(in, line)) {
    std::string name = nlohmann::json::parse(line)["event"];
    if (name.starts_with("lv_") || name.starts_with("race_")) out.push_back(name);
  }
  return out;
}
