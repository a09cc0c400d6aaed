/*
 * Computes which areas are open, what a slot shows, how star gains are counted and what a chest
 * yields. PlacedVariant is the test of a stored entry, and RepairStoredState runs it on each slot
 * to rebuild the arrays. Only RepairStoredState changes the user's data; the other functions hand
 * back a result and leave storing it to the caller.
 */
#include "decor/DecorRules.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Random.h"
#include "shell/AbbrevationUtility.h"
#include "shell/GameManager.h"
#include "shell/UserConfig.h"

namespace game::decor {

int HighestOpenArea(const std::vector<int>& levelUnlockArea, int bestLevelPlay) {
  int k = -1;
  // Scans the whole list, so the levels need not be sorted: {1, 10, 5} with best level 7 gives 2.
  for (size_t i = 0; i < levelUnlockArea.size(); ++i)
    if (bestLevelPlay >= levelUnlockArea[i]) k = static_cast<int>(i);
  return k;
}

int StartArea(const std::vector<int>& levelUnlockArea, int bestLevelPlay,
              const std::array<std::vector<int>, 4>& areaData, const DecorCatalog& catalog,
              int coin, int diamond) {
  // Areas that opened at exactly this best level are new: the camera shows an older area with
  // something to buy rather than jump ahead.
  int opened = static_cast<int>(std::count_if(levelUnlockArea.begin(), levelUnlockArea.end(),
                                              [&](int level) { return level < bestLevelPlay; }));
  // The last of the opened areas is left out: levels {1, 10, 20} with best level 25 give opened =
  // 3, so only areas 0 and 1 are looked at.
  for (int m = 1; m < opened; ++m) {
    int area = m - 1;
    if (area >= static_cast<int>(areaData.size())) break;
    const auto& data = areaData[static_cast<size_t>(area)];
    for (int slot = 0; slot < DecorCatalog::kSlotsPerArea; ++slot) {
      // A stored array too short to reach the slot counts as empty there.
      bool empty = static_cast<size_t>(slot) >= data.size() || data[static_cast<size_t>(slot)] == 0;
      const DecorItemData* s = catalog.Slot(area, slot);
      if (empty && s && GameManager::CheckItemDecorCanBuy(s->decorItemInfo, coin, diamond))
        return area;
    }
  }
  return 0;
}

int PlacedVariant(const UserConfig& user, const DecorCatalog& catalog, int area, int slot) {
  if (area < 0 || area >= UserConfig::kAreaCount || slot < 0) return 0;
  const auto& data = user.areaData[static_cast<size_t>(area)];
  if (static_cast<size_t>(slot) >= data.size()) return 0;
  int v = data[static_cast<size_t>(slot)];
  return catalog.Variant(area, slot, v) ? v : 0;
}

std::vector<std::string> RepairStoredState(UserConfig& user, const DecorCatalog& catalog) {
  std::vector<std::string> fixed;
  if (user.Star() < 0) {
    fixed.push_back("Star " + std::to_string(user.Star()) + " read as 0");
    user.Star.Set(0);
  }
  int stage = user.StarProgressLevel();
  if (stage < 1 || stage > StarBar::kLastStage) {
    int clamped = std::clamp(stage, 1, StarBar::kLastStage);
    fixed.push_back("StarProgressLevel " + std::to_string(stage) + " read as " +
                    std::to_string(clamped));
    user.StarProgressLevel.Set(clamped);
  }
  for (int a = 0; a < UserConfig::kAreaCount; ++a) {
    const auto& data = user.areaData[static_cast<size_t>(a)];
    // The rebuilt array has a fixed length, so a short or long stored one counts as changed even
    // when its entries are valid. An entry the catalogue lacks becomes 0: 2,0,9,1 turns into
    // 2,0,0,1 if that slot has no variant 9.
    std::vector<int> repaired(size_t{UserConfig::kDecorKindsPerArea}, 0);
    for (int s = 0; s < UserConfig::kDecorKindsPerArea; ++s)
      repaired[static_cast<size_t>(s)] = PlacedVariant(user, catalog, a, s);
    if (repaired == data) continue;
    std::string was;
    for (int v : data) was += (was.empty() ? "" : ",") + std::to_string(v);
    fixed.push_back("Area" + std::to_string(a + 1) + " [" + was + "] read with empty slots");
    // Kept in memory only: the slots show as plots and the next placement writes the array.
    user.areaData[static_cast<size_t>(a)] = repaired;
  }
  return fixed;
}

int StarBar::Threshold(int stage) {
  // Clamps to the table's six entries, one more than kLastStage: stage 3 gives 40, stage 9 gives
  // 150.
  int i = std::clamp(stage, 1, static_cast<int>(kThresholds.size())) - 1;
  return kThresholds[static_cast<size_t>(i)];
}

std::vector<int> StarBar::CountSteps(int n) {
  std::vector<int> steps;
  if (std::abs(n) > 9) {
    // The steps add up to n exactly, as integer division drops the fraction towards zero: 47 gives
    // nine 4s and 11, -25 gives nine -2s and -7.
    steps.assign(9, n / 10);
    steps.push_back(n - 9 * (n / 10));
  } else {
    steps.assign(static_cast<size_t>(std::abs(n)), n < 0 ? -1 : 1);
  }
  return steps;
}

std::string StarBar::Label(int total, int stage) {
  return AbbrevationUtility::AbbreviateNumber(total) + "/" + std::to_string(Threshold(stage));
}

ChestPrize DrawChestPrize(engine::Random& random, const std::vector<int>& coinValues,
                          const std::vector<int>& diamondValues) {
  auto pick = [&](const std::vector<int>& values) {
    if (values.empty()) return 0;
    return values[static_cast<size_t>(random.Range(0, static_cast<int>(values.size())))];
  };
  ChestPrize prize;
  // Coin is drawn before diamond; swapping them would change the prizes a given random sequence
  // yields.
  prize.coin = pick(coinValues);
  prize.diamond = pick(diamondValues);
  return prize;
}

}  // namespace game::decor
