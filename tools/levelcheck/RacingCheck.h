#pragma once
// The racing levels' check (RacingCheck.cpp): structure, a crash-free path, and replays.

#include <string>

#include "LevelCheck.h"

namespace levelcheck {

const ModeCheck& RacingCheck();

// How one race ended when played headless with an input script (times from placement).
struct RaceOutcome {
  bool placed = false;  // the loader placed the level and handed it over
  bool finished = false;
  bool won = false;
  int endGames = 0;          // "EndGame" events
  int levelRacingDelta = 0;  // how far LevelRacing moved
  int lives = 0;             // lives left at the end
  int coins = 0;             // the level's coin tally at the end
  double seconds = 0;        // from placement to the result
  std::string error;         // a script that does not parse, a level that does not load
};
RaceOutcome PlayRace(const Options& options, int level, const std::string& script);
// The same script in a game whose race is already placed (times from now).
void PlayPlaced(HeadlessGame& game, int level, const std::string& script, RaceOutcome& out);

// The campaign's races: a template for every race the campaign reaches, one race in every
// background run (an escape entry followed by a non-escape entry), and no racing entries.
void CheckRacingCampaign(const Campaign& campaign, const Options& options, Report& report);

}  // namespace levelcheck
