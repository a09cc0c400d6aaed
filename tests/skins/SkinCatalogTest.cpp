// The fixed skin tables and the rule every reward draws a new skin with.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "shell/UserConfig.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinsWorld.h"

using game::skins::SkinCatalog;

TEST(SkinCatalog, CarPricesAndCardOrder) {
  ASSERT_EQ(SkinCatalog::listCarPrize.size(), 11u);
  // Indexed by car id: car 9 costs 4500; the eleventh value (5500) belongs to no car.
  EXPECT_EQ(SkinCatalog::listCarPrize[9], 4500);
  EXPECT_EQ(SkinCatalog::listCarPrize[10], 5500);
  EXPECT_EQ(SkinCatalog::listCarPrize[4], 2000);
  // The shop's car cards follow this order, which is why a card's position there equals its car
  // id.
  EXPECT_EQ(SkinCatalog::skinCar, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(SkinCatalog, PrintedNumbersAreZeroThenTheNonZeroPrices) {
  // The result starts with one zero whether or not the input does, so {100, 200} grows to three
  // entries, while {0, 0} and an empty list both give {0}.
  struct Case {
    std::vector<int> listPrize, expected;
  } cases[] = {
      {{0, 500, 0, 750}, {0, 500, 750}},
      {{}, {0}},
      {{0, 0}, {0}},
      {{100, 200}, {0, 100, 200}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SkinCatalog::BuildListSkinPrize(c.listPrize), c.expected)
        << ::testing::PrintToString(c.listPrize);
}

TEST(SkinCatalog, RandomLockedSkinNeverGivesTheDefaultOrTheKeptSkins) {
  SkinsWorld w;
  // A fixed seed makes the run repeatable.
  engine::Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int id = SkinCatalog::RandomLockedSkin(w.user(), random);
    ASSERT_GE(id, 1);
    ASSERT_LE(id, 23);
    ASSERT_NE(id, 8);
    ASSERT_NE(id, 14);
    ASSERT_NE(id, 16);
    seen.insert(id);
  }
  // Ids 1 to 23 without 8, 14 and 16 leave 20 candidates. A thousand draws make missing one of
  // them practically impossible for an even draw.
  EXPECT_EQ(seen.size(), 20u);  // every candidate comes up
}

TEST(SkinCatalog, RandomLockedSkinSkipsOwnedSkinsAndYieldsMinusOneWhenAllAreOwned) {
  SkinsWorld w;
  engine::Random random(3);
  // Leaves 5 as the only candidate, so each draw below has a single right answer.
  for (int id : SkinCatalog::LockedSkins(w.user()))
    if (id != 5) w.user().AddSkinUnlocked(id);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(SkinCatalog::RandomLockedSkin(w.user(), random), 5);
  w.user().AddSkinUnlocked(5);
  EXPECT_EQ(SkinCatalog::RandomLockedSkin(w.user(), random), -1);
  // Owning the kept skins does not matter.
  EXPECT_TRUE(SkinCatalog::LockedSkins(w.user()).empty());
}

TEST(SkinCatalog, LockedCarsAreOneToNineNotOwned) {
  SkinsWorld w;
  EXPECT_EQ(SkinCatalog::LockedCars(w.user()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  w.user().AddCarUnlocked(4);
  EXPECT_EQ(SkinCatalog::LockedCars(w.user()), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9}));
  engine::Random random(1);
  // Car 4 is added a second time here, which must not upset the result: with no car left the draw
  // gives -1.
  for (int id = 1; id <= 9; ++id) w.user().AddCarUnlocked(id);
  EXPECT_EQ(SkinCatalog::RandomLockedCar(w.user(), random), -1);
}
