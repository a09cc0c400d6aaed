#pragma once
// Plays a shipped pull-the-pin level headless from a recorded list of pin pulls, one frame per
// call, through the real input path (a touch on each pin), so several replays can run side by
// side in one process: interleaved on one thread, or each on its own.

#include <cstdint>
#include <string>
#include <vector>

#include "PinPullFixture.h"
#include "modes/pinpull/TouchManager.h"

// One pin pull of a recorded play.
struct PinPullStep {
  std::string pin;   // object name of the pin in the level
  float waitBefore;  // seconds after play began or after the previous pull
};

// The pin pulls of a level template's recorded play (its root field `field`, "solution" or
// "losingPlay"): lines of "SECONDS pull PIN", seconds from the start of play, turned into waits.
std::vector<PinPullStep> RecordedPulls(int level, const char* field);

struct LevelReplay {
  PinPullWorld w;
  engine::GameObject* level = nullptr;
  game::pinpull::LevelPinPullController* ctrl = nullptr;
  std::vector<PinPullStep> pulls;
  int startLevel = 0;

  // Builds the level; the progress store writes to `store` when one is given.
  LevelReplay(int number, std::vector<PinPullStep> recorded,
              engine::SettingsStore* store = nullptr);

  // This world's progress (the test thread may have several worlds alive).
  game::UserConfig& Progress();
  // Runs one frame: the intro plays out, then each pin is touched after its wait.
  void Frame();
  // Every pull is done and the level was won or lost.
  bool Over();
  bool Won() { return Progress().LevelPullThePin() == startLevel + 1; }
  // Runs frames until the replay is over or `seconds` of game time have passed.
  void RunToEnd(double seconds);
  // A digest of every object's name, activity, position and rotation and the progress: the
  // same recorded input must give the same digest, in any world, on any thread.
  uint64_t StateHash() const;

 private:
  size_t next_ = 0;
  int tapPhase_ = 0;  // 0 waiting, then pointer down, move and up on three frames
  double waitEnd_ = -1;
  engine::Vec2 tapAt_;
};
