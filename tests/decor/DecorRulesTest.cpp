// The city's scene-free rules: which areas open, where the camera starts, what a slot shows
// from the stored arrays (damaged ones included) and how the star bar counts.
#include <map>

#include <gtest/gtest.h>

#include "decor/DecorRules.h"
#include "engine/core/Random.h"
#include "shell/UserConfig.h"
#include "support/DecorCatalogFixture.h"

using namespace game::decor;

namespace {
game::DecorCatalog Fixture() {
  return *game::DecorCatalog::Parse(DecorCatalogFixture(), "Decor/DecorCatalog.json", {});
}
std::array<std::vector<int>, 4> Empty() {
  return {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
}
}  // namespace

TEST(DecorRules, AreasOpenAtTheirLevelAndTheCameraStartsWhereSomethingCanBeBought) {
  const std::vector<int> levels{5, 4, 7, 10};
  struct Case {
    int best;
    int highestOpen;
    int start;
  };
  // Best 4 opens areas 0 and 1 (the unlock levels need not rise). Best 7 opens area 2 but it
  // is new, so it is not a start; best 8 counts it and starts at the first area with an empty
  // buyable slot among those opened strictly before (m < j).
  const Case cases[] = {
      {1, -1, 0}, {4, 1, 0}, {5, 1, 0}, {7, 2, 0}, {11, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HighestOpenArea(levels, c.best), c.highestOpen) << c.best;
    EXPECT_EQ(StartArea(levels, c.best, Empty(), Fixture(), 1000, 100), c.start) << c.best;
  }
  // Area 0 full: the next one with an empty slot, if it opened strictly below the best.
  auto data = Empty();
  data[0] = {1, 1, 1, 1};
  EXPECT_EQ(StartArea(levels, 8, data, Fixture(), 1000, 100), 1);
  // Best equal to area 2's level: area 2 is open but not counted, so area 1 is the last one
  // looked at (m < j stops before the last counted area).
  data[1] = {1, 1, 1, 1};
  EXPECT_EQ(StartArea(levels, 7, data, Fixture(), 1000, 100), 0);
  EXPECT_EQ(StartArea(levels, 11, data, Fixture(), 1000, 100), 2);
  // Nothing affordable: back to area 0. Slot 2 of every fixture area has an advertisement
  // variant and slot 3 a free one, so fill those and go broke.
  for (auto& area : data) area = {0, 0, 1, 1};
  data[0] = {1, 1, 1, 1};
  EXPECT_EQ(StartArea(levels, 11, data, Fixture(), 0, 0), 0);
  // One open area only: area 0.
  EXPECT_EQ(StartArea({3}, 20, Empty(), Fixture(), 1000, 100), 0);
}

TEST(DecorRules, DamagedStoredArraysReadAsEmptySlots) {
  game::UserConfig user;
  auto catalog = Fixture();
  user.areaData[2] = {1, 2};         // a short "Area3"
  user.areaData[1] = {1, 3, -4, 2};  // a variant past the list, a negative one
  EXPECT_EQ(PlacedVariant(user, catalog, 2, 0), 1);
  EXPECT_EQ(PlacedVariant(user, catalog, 2, 1), 2);
  EXPECT_EQ(PlacedVariant(user, catalog, 2, 3), 0);
  EXPECT_EQ(PlacedVariant(user, catalog, 1, 1), 0);
  EXPECT_EQ(PlacedVariant(user, catalog, 1, 2), 0);
  EXPECT_EQ(PlacedVariant(user, catalog, 1, 3), 2);
  EXPECT_EQ(PlacedVariant(user, catalog, 4, 0), 0);
  EXPECT_EQ(PlacedVariant(user, catalog, -1, 0), 0);
  // An unparsable purchase entry matches nothing.
  user.itemAreaUnlock[0] = {"x-y", "2-", "-1", "3-2"};
  EXPECT_FALSE(user.CheckItemUnlock(0, 2, 1));
  EXPECT_TRUE(user.CheckItemUnlock(0, 3, 2));
}

TEST(DecorRules, StarGainsCountInTenStepsOrOneByOne) {
  EXPECT_EQ(StarBar::CountSteps(12), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(StarBar::CountSteps(3), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(StarBar::CountSteps(0), std::vector<int>{});
  EXPECT_EQ(StarBar::CountSteps(25), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
  EXPECT_EQ(StarBar::CountSteps(-2), (std::vector<int>{-1, -1}));
  EXPECT_EQ(StarBar::Threshold(1), 15);
  EXPECT_EQ(StarBar::Threshold(5), 100);
  EXPECT_EQ(StarBar::Threshold(0), 15) << "a damaged stage reads as the first";
  EXPECT_EQ(StarBar::Threshold(9), 150);
  EXPECT_EQ(StarBar::Label(1234, 5), "1.2K/100");
  EXPECT_EQ(StarBar::Label(7, 1), "7/15");
}

TEST(DecorRules, ChestPrizesComeFromTheirListsAtTheirOdds) {
  engine::Random random(7);
  const std::vector<int> coins{200, 300, 400, 250, 350}, diamonds{2, 3, 2, 2, 2, 3};
  std::map<int, int> coinSeen;
  int twos = 0;
  const int n = 6000;
  for (int i = 0; i < n; ++i) {
    ChestPrize p = DrawChestPrize(random, coins, diamonds);
    ++coinSeen[p.coin];
    ASSERT_TRUE(p.diamond == 2 || p.diamond == 3);
    twos += p.diamond == 2;
  }
  EXPECT_EQ(coinSeen.size(), 5u);
  for (int c : coins) EXPECT_GT(coinSeen[c], n / 5 - 200) << c;
  EXPECT_NEAR(double(twos) / n, 4.0 / 6.0, 0.03);
  EXPECT_EQ(DrawChestPrize(random, {}, {}).coin, 0);
}
