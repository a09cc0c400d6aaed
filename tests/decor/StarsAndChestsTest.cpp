// The star bar and its chests: how gains count, when a chest is offered (stage 5 offers one at
// every gain), the free chest's prize, and the advertisement chest's doubled prize or new skin.
#include <set>

#include <gtest/gtest.h>

#include "CityWorld.h"
#include "engine/core/Numbers.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/MemoryAnalytics.h"
#include "skins/SkinCatalog.h"

namespace {
// The number after the "+" of a prize label.
int Prize(const engine::Ref<engine::Text>& label) {
  return engine::ParseInt<int>(std::string_view(label->text).substr(1)).value_or(-1);
}
}  // namespace

TEST(StarsAndChests, GainsCountUpInTheirStepsAndNothingForNone) {
  CityWorld w;
  w.Open();
  auto& ui = w.ui();
  ui.AddStar(12, nullptr);
  w.Run(1);
  EXPECT_EQ(ui.lastCountSteps(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(ui.starLabel(), "12/15");
  EXPECT_EQ(w.user().Star(), 12);
  EXPECT_EQ(w.Shots("CoinAdd"), 1);
  ui.AddStar(3, nullptr);
  w.Run(0.8);  // landed and counted, the chest still half a second away
  EXPECT_EQ(ui.lastCountSteps(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(ui.starLabel(), "15/15");
  w.audio->ClearPlayed();
  ui.AddStar(0, nullptr);
  w.Run(1.5);
  EXPECT_EQ(w.Shots("CoinAdd"), 0);
  EXPECT_EQ(w.user().Star(), 15);
}

TEST(StarsAndChests, ReachingAThresholdOffersTheChestHalfASecondAfterTheCount) {
  CityWorld w;
  w.Open();
  w.user().Star.Set(10);
  w.ui().AddStar(6, nullptr);
  w.Run(0.9);
  EXPECT_FALSE(w.ui().chestShowing());
  w.Run(0.4);
  ASSERT_TRUE(w.ui().chestShowing());
  EXPECT_EQ(w.user().StarProgressLevel(), 2);
  EXPECT_EQ(w.ui().starLabel(), "16/25");
  w.ui().PressedLoseChest();
  // Stage 5 is the last: every later gain at 100 or more offers a chest again.
  w.user().StarProgressLevel.Set(5);
  w.user().Star.Set(120);
  for (int i = 0; i < 2; ++i) {
    w.ui().AddStar(3, nullptr);
    w.Run(1.5);
    EXPECT_TRUE(w.ui().chestShowing()) << i;
    EXPECT_EQ(w.user().StarProgressLevel(), 5);
    w.ui().PressedLoseChest();
  }
}

TEST(StarsAndChests, TheFreeChestPaysItsLabelsThenTheAdChestWaitsForAWatchedAd) {
  CityWorld w;
  w.Open();
  auto& ui = w.ui();
  w.user().Star.Set(15);
  ui.ShowChest();
  w.Run(1);
  ASSERT_TRUE(Shown(ui.btnFreeChest));
  ui.PressedFreeChest();
  w.Run(1.5);
  int coins = Prize(ui.coinChestTxt), diamonds = Prize(ui.diamondChestTxt);
  EXPECT_TRUE(std::set<int>({200, 250, 300, 350, 400}).count(coins)) << coins;
  EXPECT_TRUE(diamonds == 2 || diamonds == 3) << diamonds;
  EXPECT_EQ(w.user().Coin(), 1000 + coins);
  EXPECT_EQ(w.user().Diamond(), 20 + diamonds);
  // Two seconds after the opening, the advertisement chest jumps in; its decline shows three
  // seconds after it lands.
  w.Run(2.5);
  EXPECT_TRUE(Shown(ui.skeletonChestAds));
  EXPECT_TRUE(Shown(ui.btnAdsChest));
  EXPECT_FALSE(Shown(ui.btnLoseChest));
  w.Run(3.2);
  EXPECT_TRUE(Shown(ui.btnLoseChest));
  // An advertisement closed early changes nothing: the chest waits.
  w.ads().Script({engine::AdOutcome::ClosedEarly});
  ui.PressedAdsChest();
  w.Run(3);
  EXPECT_TRUE(ui.chestShowing());
  EXPECT_TRUE(Shown(ui.btnAdsChest));
  EXPECT_EQ(w.user().Coin(), 1000 + coins);
}

TEST(StarsAndChests, AWatchedAdChestDoublesThePrizeOrGivesALockedSkin) {
  CityWorld w;
  w.Open();
  auto& ui = w.ui();
  w.user().Star.Set(15);
  bool sawSkin = false, sawCurrency = false;
  // The prize is a coin toss: chest after chest until both sides have come up.
  for (int chest = 0; chest < 12 && !(sawSkin && sawCurrency); ++chest) {
    int coin = w.user().Coin(), skinBefore = w.user().CurrentSkinUsing();
    int tracked = w.Count("skin_tracking");
    ui.ShowChest();
    w.ads().Script({engine::AdOutcome::Watched});
    ui.PressedAdsChest();
    w.Run(1.5);
    int skin = w.user().CurrentSkinUsing();
    if (skin != skinBefore) {
      sawSkin = true;
      EXPECT_TRUE(w.user().CheckSkinUnlock(skin));
      EXPECT_TRUE(skin != 8 && skin != 14 && skin != 16 && skin >= 1 && skin <= 23) << skin;
      EXPECT_EQ(w.user().Coin(), coin);
      EXPECT_EQ(w.Count("skin_tracking") - tracked, 3);
      EXPECT_EQ(ui.skinImg->sprite, "SkinUIAvt/" + std::to_string(skin));
    } else {
      sawCurrency = true;
      int paid = Prize(ui.coinChestTxt);
      EXPECT_EQ(w.user().Coin(), coin + paid);
      EXPECT_TRUE(std::set<int>({400, 500, 600, 700, 800}).count(paid)) << paid;
    }
    w.Run(1);
    EXPECT_FALSE(ui.chestShowing()) << "the overlay closes two seconds after the prize";
  }
  EXPECT_TRUE(sawSkin);
  EXPECT_TRUE(sawCurrency);
}

TEST(StarsAndChests, WithEverySkinOwnedTheAdChestPaysDoubleCurrency) {
  CityWorld w;
  for (int id = 1; id < game::skins::SkinCatalog::kSkinCount; ++id) w.user().AddSkinUnlocked(id);
  w.Open();
  w.user().Star.Set(15);
  // Whichever way the coin falls, there is no skin left to give.
  for (int chest = 0; chest < 4; ++chest) {
    int coin = w.user().Coin(), diamond = w.user().Diamond();
    w.ui().ShowChest();
    w.ads().Script({engine::AdOutcome::Watched});
    w.ui().PressedAdsChest();
    w.Run(2.5);
    EXPECT_EQ(w.user().CurrentSkinUsing(), 0) << chest;
    EXPECT_EQ(w.user().Coin(), coin + Prize(w.ui().coinChestTxt)) << chest;
    EXPECT_EQ(w.user().Diamond(), diamond + Prize(w.ui().diamondChestTxt)) << chest;
  }
}
