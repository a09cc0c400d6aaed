#pragma once
// The balloon levels' check (BalloonCheck.cpp): structure and replays.

#include <string>

#include "LevelCheck.h"

namespace levelcheck {

const ModeCheck& BalloonCheck();

// How one balloon level ended when played headless with an input script (times from the
// level's placement, pixels of the 540x960 screen).
struct BalloonOutcome {
  bool placed = false;
  bool won = false;     // the character reached the helicopter
  bool popped = false;  // the character's balloon popped
  double seconds = 0;   // from placement to the result
  std::string error;
};
BalloonOutcome PlayBalloon(const Options& options, int level, const std::string& script);
// The same script in a game whose balloon level is already placed (times from now).
void PlayPlaced(HeadlessGame& game, int level, const std::string& script, BalloonOutcome& out);

// Plays a level tapping only the rig at every checkpoint: what a player who touches nothing
// else gets.
BalloonOutcome PlayBalloonTapsOnly(const Options& options, int level);

}  // namespace levelcheck
