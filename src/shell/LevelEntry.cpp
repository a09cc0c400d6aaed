/*
 * Converts a campaign entry between its three numbers and its dashed text, reading strictly enough
 * that a sign, a space or an extra part is refused.
 */
#include "shell/LevelEntry.h"

#include "engine/core/Numbers.h"

namespace game {

std::optional<LevelEntry> LevelEntry::Parse(std::string_view text) {
  int fields[3];
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    size_t dash = text.find('-', start);
    // The first two parts must end at a dash and the last must not contain one, so "3-12" and
    // "3-12-1-4" both fail.
    if ((i < 2) != (dash != std::string_view::npos)) return std::nullopt;
    std::string_view part = text.substr(start, i < 2 ? dash - start : std::string_view::npos);
    if (part.empty()) return std::nullopt;
    for (char c : part)
      if (c < '0' || c > '9') return std::nullopt;
    auto field = engine::ParseInt<int>(part);
    if (!field) return std::nullopt;
    fields[i] = *field;
    start = dash + 1;
  }
  return LevelEntry{fields[0], fields[1], fields[2]};
}

std::string LevelEntry::ToString() const {
  return std::to_string(mode) + "-" + std::to_string(level) + "-" + std::to_string(background);
}

}  // namespace game
