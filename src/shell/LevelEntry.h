#pragma once
// One campaign entry: "mode-level-background", three decimal integers joined by "-".

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LevelEntry {
  int mode = 0;
  int level = 0;
  int background = 0;

  // nullopt unless the text is exactly three decimal integers separated by "-".
  static std::optional<LevelEntry> Parse(std::string_view text);
  std::string ToString() const;
  bool operator==(const LevelEntry&) const = default;
};

}  // namespace game
