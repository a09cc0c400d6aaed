#pragma once
// The city's rules that need no scene: which areas are open, where the camera starts, what a
// slot shows from the stored arrays, how the star bar counts and what a chest holds. The city's
// components call these so the rules are written (and tested) once.

#include <array>
#include <string>
#include <vector>

#include "shell/DecorCatalog.h"

namespace engine {
class Random;
}

namespace game {
class UserConfig;
}

namespace game::decor {

// The highest area index k with best >= levelUnlockArea[k]; -1 when none is open.
int HighestOpenArea(const std::vector<int>& levelUnlockArea, int bestLevelPlay);

// Where the camera starts: among the areas opened strictly before the best level, the first
// (up to the last but one of them) that has an empty slot the player can fill now; else 0.
int StartArea(const std::vector<int>& levelUnlockArea, int bestLevelPlay,
              const std::array<std::vector<int>, 4>& areaData, const DecorCatalog& catalog,
              int coin, int diamond);

// The variant a slot shows: its entry of the area's stored array, or 0 (empty) when the array
// is short, the entry is below 1, or past the slot's variant list.
int PlacedVariant(const UserConfig& user, const DecorCatalog& catalog, int area, int slot);

// Puts stored city values back in range (a damaged or hand-edited store): a negative star
// total reads as 0, a star stage outside 1..5 as the nearest stage, and an area array that is
// not four variants the catalogue has reads as its valid slots with the rest empty. Returns
// one line per value changed, for the log.
std::vector<std::string> RepairStoredState(UserConfig& user, const DecorCatalog& catalog);

// The star bar: thresholds by stage (1-based), the last stage a chest advances to, and the
// steps a gain counts up in.
struct StarBar {
  static constexpr std::array<int, 6> kThresholds{15, 25, 40, 60, 100, 150};
  static constexpr int kLastStage = 5;
  static constexpr int kMaxFlyingStars = 10;

  // listStarProgress[stage - 1], the stage clamped to 1..6.
  static int Threshold(int stage);
  // How a gain of n is counted on the label: ten steps of n / 10 with the remainder on the
  // last when |n| > 9, else |n| steps of ±1.
  static std::vector<int> CountSteps(int n);
  // "total/threshold", the total abbreviated.
  static std::string Label(int total, int stage);
};

// One chest's prize, drawn from the screen's prize lists.
struct ChestPrize {
  int coin = 0;
  int diamond = 0;
};
ChestPrize DrawChestPrize(engine::Random& random, const std::vector<int>& coinValues,
                          const std::vector<int>& diamondValues);

}  // namespace game::decor
