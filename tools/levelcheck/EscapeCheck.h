#pragma once
// The escape levels' check (EscapeCheck.cpp): structure, and replays of the recorded plays.
//
// A level's plays ("solution", "losingPlay" on the level root) are timed taps on level
// objects, one a line, times in seconds from when the level is placed:
//
//   1.5 tap Crate          a tap on the object "Crate" below the level root
//   4.0 tap Gate/Plank     object paths go through children
//
// The checker turns each tap into a screen point at that moment (through the scene camera)
// and plays it through the real input path, so a tap off screen, under the menu or on
// something other than a tappable obstacle is an error, as is a tap on an object that is not
// there.

#include <string>
#include <vector>

#include "LevelCheck.h"

namespace levelcheck {

const ModeCheck& EscapeCheck();

struct EscapeTap {
  double time = 0;
  std::string path;
  int line = 0;
};
// Reads a play; false with `error` ("solution line 3: ...") when a line does not parse.
bool ParseEscapePlay(const std::string& text, const std::string& field, std::vector<EscapeTap>& out,
                     std::string& error);

struct EscapeOutcome {
  bool placed = false;
  bool won = false;
  bool lost = false;
  double seconds = 0;                // from placement to the result (or to giving up)
  std::vector<std::string> errors;   // taps that could not be played as written
  std::string trace;                 // where the prisoner the camera follows was, about each second
  std::vector<std::string> untaken;  // coins, keys and diamonds still lying in the level at the end
};
// Plays level `level` headless with the given taps (already parsed).
EscapeOutcome PlayEscape(const Options& options, int level, const std::vector<EscapeTap>& taps,
                         const std::string& field);
// The same taps in a game whose escape level is already placed (times from now).
void PlayPlaced(HeadlessGame& game, const std::vector<EscapeTap>& taps, const std::string& field,
                EscapeOutcome& out);

}  // namespace levelcheck
