#pragma once
// The monkey: plays a shipped level or screen headless with random input through the real
// input path (an input script of random taps, presses, drags, swipes, keys and focus changes,
// off-screen points included) and checks that the game never gets stuck: at the end a level
// is in play or a button the player can press is shown.

#include <cstdint>
#include <string>
#include <vector>

namespace monkey {

struct Target {
  std::string name;  // "level 3-2", "screen Popups/WinPopup"
  int mode = 3;      // the level the game starts in
  int level = 1;
  std::string screen;  // opened over it ("MainUI/…" as a screen, "Popups/…" as a popup)
};

// Every shipped level of every mode and every shipped screen.
std::vector<Target> ShippedTargets();

// A random input script of `seconds` (the --script grammar), ending with the window focused.
std::string RandomScript(uint64_t seed, double seconds);

struct Outcome {
  bool ok = false;
  std::string problem;  // why it is not ok
  std::string script;   // the input played, to replay with --script
  int64_t frames = 0;
};

// One run: starts the target on a fresh player folder, plays `seconds` of random input.
Outcome Play(const Target& target, uint64_t seed, double seconds);

}  // namespace monkey
