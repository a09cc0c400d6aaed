#pragma once
// The pull-the-pin levels' check (PinPullCheck.cpp): structure, the recorded plays replayed
// through the real input path, a search over pull orders and a contact sheet.
//
// A recorded play ("solution", "losingPlay") is an input script whose times count from the
// moment play begins (the intro over, touches accepted). Besides the script's own commands it
// may name pins: "1.5 pull PinCage" taps the pin called PinCage wherever it is on screen then,
// and ropes: "2 cut RopeBag" sweeps a finger across the middle of the rope called RopeBag.
// When a chest's coins bring up the chest reward, the play takes the free chest and declines
// the offer after it, as a player does.

#include <string>
#include <vector>

#include "LevelCheck.h"

namespace levelcheck {

const ModeCheck& PinPullCheck();

// How one pull-the-pin level ended when played headless.
struct PinPullOutcome {
  bool placed = false;
  bool won = false;              // the level's progress moved on
  bool lost = false;             // the level was lost
  double seconds = 0;            // from the start of play to the result (or the give-up)
  bool officerAttacked = false;  // a police officer attacked someone during the play
  int drawnWeapon = -1;          // the weapon all officers carried, -1 when mixed or none
  std::string error;  // a play that does not parse or names no pin, a level that does not load
};

// Plays level `level` with `play` (the recorded-play grammar above); gives up `patience`
// seconds after the last step without a result.
// With `options.shots` set, a picture is taken every second of play, named after `label`.
// With `weapon` 0, 1 or 2 every police officer carries that weapon (baton, electric baton,
// gun) in place of the one drawn at random when the level started.
PinPullOutcome PlayPinPull(const Options& options, int level, const std::string& play,
                           double patience = 12, const std::string& label = "", int weapon = -1);

// Every order of the level's pins and ropes that pulls each counted pin (the others are traps or
// may be left in), each pull 1.2 s after the last and, when that does not win, 4 s after: how many
// win and lose, and the first winning order found with the fewest pulls.
struct PullSearch {
  int orders = 0, wins = 0, losses = 0, undecided = 0;
  std::vector<std::string> pins;
  std::vector<std::string> shortestWin;
  std::string error;
};
PullSearch SearchPullOrders(const Options& options, int level, int threads);

// The pins of a level (counted or not) in template order, then its ropes; `counted` (when
// given) gets whether each counts toward the win, `rope` whether it is a rope (cut, not pulled).
std::vector<std::string> PinNames(const Options& options, const std::string& resource,
                                  std::string& error, std::vector<bool>* counted = nullptr,
                                  std::vector<bool>* rope = nullptr);

// One picture per level at its start, numbered, in a grid; false with `error` set on failure.
bool WritePinPullSheet(const Options& options, const std::vector<std::string>& levels,
                       const std::string& file, std::string& error);

}  // namespace levelcheck
