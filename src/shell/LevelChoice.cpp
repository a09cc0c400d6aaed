/*
 * Turns a campaign position into the mode and level to play. Choose reads the entry at that
 * position, rejects modes outside the playable range and, with racing on, looks at the entry
 * before it to see whether a race goes in between. It works from its arguments alone, so callers
 * that pass the same values get the same choice.
 */
#include "shell/LevelChoice.h"

#include "shell/eModeGame.h"

namespace game {

std::optional<LevelChoice> LevelChoice::Choose(const std::vector<std::string>& lv, int levelPlay,
                                               int levelRacing, bool racingOn, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<LevelChoice> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The test for less than 1 comes first, so the cast is not reached with a negative number. An
  // empty sequence fails for every position.
  if (levelPlay < 1 || static_cast<size_t>(levelPlay) > lv.size())
    return fail("LevelPlay " + std::to_string(levelPlay) + " is outside the level sequence (1.." +
                std::to_string(lv.size()) + ")");
  auto read = [&](int index) -> std::optional<LevelEntry> {
    const std::string& text = lv[static_cast<size_t>(index)];
    auto parsed = LevelEntry::Parse(text);
    if (!parsed && error)
      *error = "level sequence entry " + std::to_string(index + 1) + " \"" + text +
               "\" is not mode-level-background (three decimal numbers)";
    return parsed;
  };
  LevelChoice c;
  auto entry = read(levelPlay - 1);
  if (!entry) return std::nullopt;
  c.entry = *entry;
  // This depends on the enum order: Brevik must stay the lowest playable value and Racing the
  // highest.
  bool playable = c.entry.mode >= static_cast<int>(eModeGame::Brevik) &&
                  c.entry.mode <= static_cast<int>(eModeGame::Racing);
  if (!playable)
    return fail("level sequence entry " + std::to_string(levelPlay) + " \"" + c.entry.ToString() +
                "\" names no game mode");
  c.mode = c.entry.mode;
  c.level = c.entry.level;
  // A race is played between an escape entry and the non-escape entry after it, once for each
  // background number of that following entry.
  if (racingOn && levelPlay >= 2) {
    auto previous = read(levelPlay - 2);
    // An unreadable previous entry stops the choice even if the current one is fine; `read` has
    // already filled in the error.
    if (!previous) return std::nullopt;
    constexpr int kEscape = static_cast<int>(eModeGame::Tunnelix);
    // If the entry after an escape has background 2, a race is inserted while levelRacing is 3; at
    // 4 the entry itself is played. Only mode and level change, so `entry` still carries the
    // campaign's background.
    if (c.mode != kEscape && previous->mode == kEscape && levelRacing == c.entry.background + 1) {
      c.mode = static_cast<int>(eModeGame::Racing);
      c.level = levelRacing;
    }
  }
  return c;
}

}  // namespace game
