#pragma once
// The balloon levels' check (BalloonCheck.cpp): structure, replays and a contact sheet of
// every room.

#include <string>
#include <vector>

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
// `label` names the pictures --shots takes of the play.
BalloonOutcome PlayBalloon(const Options& options, int level, const std::string& script,
                           const std::string& label = "play");

// Plays a level tapping only the rig at every checkpoint: what a player who touches nothing
// else gets.
BalloonOutcome PlayBalloonTapsOnly(const Options& options, int level);

// Every room of every given level as the player first sees it, labelled "level-room", in a
// grid; false with `error` set on failure.
bool WriteBalloonSheet(const Options& options, const std::vector<std::string>& levels,
                       const std::string& file, std::string& error);

}  // namespace levelcheck
