#pragma once
// Which level the campaign position leads to: the entry at LevelPlay − 1, or a racing level
// inserted after a prison-escape entry. The start-up (which scene to open) and the level loader
// (what to place in it) both ask this one function, so they always agree.

#include <optional>
#include <string>
#include <vector>

#include "shell/LevelEntry.h"

namespace game {

struct LevelChoice {
  LevelEntry entry;  // the campaign entry itself
  int mode = 0;      // the mode to play (5 when a race is inserted)
  int level = 0;     // the level of that mode

  // `campaign` is levelConfig.Lv; `levelPlay` is 1-based. nullopt, with the reason in
  // `error`, when the position is outside the campaign or an entry cannot be read.
  static std::optional<LevelChoice> Choose(const std::vector<std::string>& campaign, int levelPlay,
                                           int levelRacing, bool racingOn, std::string* error);
};

}  // namespace game
