#pragma once
// The campaign run: a new player plays the shipped campaign from a fresh player folder through
// the real game — start-up, each level by its recorded solution through the real input path,
// the result popups' buttons, the inserted races, the lottery and city-area notices, a visit to
// the city when an area opens — with a loss and a retry every tenth entry and the app closed
// and started again on the same folder every fifteen. After every level it checks the stored
// progress against the rules and, at the end, the analytics file's level events.

#include <functional>
#include <string>
#include <vector>

#include "LevelCheck.h"

namespace campaign_run {

struct RunOptions {
  levelcheck::Options check;  // the content folder
  std::string folder;         // the player folder; empty: a fresh one, removed afterwards
  int entries = 0;            // stop after this many campaign entries are won (0: all)
  int restartEvery = 15;      // entries won between two launches
  int lossEvery = 10;         // every n-th entry is first lost by its losing play, then retried
  std::function<void(const std::string&)> log;  // one line per step; may be empty
};

struct RunResult {
  std::vector<std::string> errors;  // each names the entry ("entry 12 \"2-5-0\": ...")
  int entriesWon = 0;
  int racesWon = 0;
  int retries = 0;
  int skipped = 0;  // levels whose solution did not hold, left by the skip button
  int launches = 0;
  int areaVisits = 0;
  std::vector<std::string> popups;  // every popup button pressed ("WinPopup/NextBtn"), in order
  std::string endState;             // where the last win left the player
  bool ok() const { return errors.empty(); }
};

RunResult Run(const RunOptions& options);

// The contact sheet of the campaign: every entry's level at its start, in campaign order, each
// labelled "entry-mode-area" ("12-3-1": entry 12, a pull-the-pin level, city area 1's run).
// Returns an error, or empty when the PNG was written.
std::string WriteSheet(const levelcheck::Options& options, const std::string& file);

}  // namespace campaign_run
