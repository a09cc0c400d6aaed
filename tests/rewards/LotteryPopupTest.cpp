// The box lottery on the shipped popup: which controls a showing offers, the weighted draw, the
// best prize guaranteed by advertisement openings, the self-close after the fourth box, what an
// opened box pays, and prize tables the loader must refuse.
#include <fstream>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/platform/AdNetwork.h"
#include "rewards/LotteryPopup.h"
#include "rewards/WeightedDraw.h"
#include "shell/GameData.h"
#include "shell/RemoteConfigStore.h"
#include "skins/SkinsWorld.h"
#include "ui/UiComponents.h"

using game::rewards::ItemLotteryConfig;
using game::rewards::LotteryPopup;
using game::rewards::LotterySlotController;
using game::rewards::TypeItemLottery;

namespace {

struct LotteryWorld : SkinsWorld {
  // The win popup it hands over to lives in the interface layer.
  LotteryWorld() { game::RegisterUiComponents(world->registry()); }

  game::LotteryConfig& config() { return game::RemoteConfigStore::Instance()->lotteryConfig; }
  game::GameData& data() { return *game::GameData::Instance(); }
  // Opens the lottery and waits for its one-second reset.
  LotteryPopup* Open() {
    auto* popup = dynamic_cast<LotteryPopup*>(stack->Push(LotteryPopup::kIdentifier));
    Run(LotteryPopup::kResetSeconds + 0.05);
    return popup;
  }
  static bool Offers(engine::Button* control) {
    return control && control->gameObject().activeInHierarchy() && control->interactable &&
           control->transform().localScale().x > 0.99f;
  }
  static LotterySlotController& Box(LotteryPopup& p, size_t i) { return *p.listLottery[i].Get(); }
  static bool CloseShown(LotteryPopup& p) { return p.closeButton.Get()->gameObject().activeSelf(); }
};

}  // namespace

TEST(LotteryPopup, AFreeFirstBoxThenAdvertisementsOrAdvertisementsOnly) {
  {
    LotteryWorld w;
    w.config().FreeLotteryFirstOpen = true;
    LotteryPopup* p = w.Open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->listLottery.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
      EXPECT_TRUE(w.Offers(w.Box(*p, i).openNormalButton.Get())) << i;
      EXPECT_FALSE(w.Box(*p, i).openWithAdsButton.Get()->gameObject().activeSelf()) << i;
    }
    // The first-showing reveal was cancelled by the reset: no close before a box is opened.
    w.Run(5);
    EXPECT_FALSE(w.CloseShown(*p));
    p->OpenFree(w.Box(*p, 0));
    // The others switch over: nothing to press mid-switch, then only advertisement controls.
    w.Step();
    EXPECT_FALSE(w.Box(*p, 1).openNormalButton.Get()->interactable);
    EXPECT_FALSE(w.Box(*p, 1).openWithAdsButton.Get()->interactable);
    w.Run(2.2);
    for (size_t i = 1; i < 9; ++i) {
      EXPECT_FALSE(w.Box(*p, i).openNormalButton.Get()->gameObject().activeSelf()) << i;
      EXPECT_TRUE(w.Offers(w.Box(*p, i).openWithAdsButton.Get())) << i;
    }
    EXPECT_FALSE(w.Box(*p, 0).openWithAdsButton.Get()->gameObject().activeSelf());
    EXPECT_FALSE(w.CloseShown(*p));
    w.Run(1);  // 3 s after the opening
    EXPECT_TRUE(w.CloseShown(*p));
  }
  {
    LotteryWorld w;
    w.config().FreeLotteryFirstOpen = false;
    LotteryPopup* p = w.Open();
    for (size_t i = 0; i < 9; ++i) {
      EXPECT_FALSE(w.Box(*p, i).openNormalButton.Get()->gameObject().activeSelf()) << i;
      EXPECT_TRUE(w.Offers(w.Box(*p, i).openWithAdsButton.Get())) << i;
    }
    w.Run(2.8);
    EXPECT_FALSE(w.CloseShown(*p));
    w.Run(0.3);
    EXPECT_TRUE(w.CloseShown(*p));
  }
}

TEST(LotteryPopup, TheWeightedDrawSkipsZeroRatesAndFallsBackToTheFirstPrize) {
  struct Case {
    std::vector<float> rates;
    float roll;
    int entry;
  } cases[] = {
      {{0.5f, 0.3f, 0.2f}, 0.0f, 0}, {{0.5f, 0.3f, 0.2f}, 0.49f, 0}, {{0.5f, 0.3f, 0.2f}, 0.5f, 1},
      {{0.5f, 0.3f, 0.2f}, 0.8f, 2}, {{0.5f, 0.3f, 0.2f}, 1.0f, 0},  {{0, 0, 0}, 0.3f, 0},
      {{0, 0.5f, 0.5f}, 0.0f, 1},    {{0.2f, 0, 0.8f}, 0.2f, 2},
  };
  LotteryWorld w;
  LotteryPopup* p = w.Open();
  for (const Case& c : cases) {
    EXPECT_EQ(game::rewards::WeightedDraw(c.rates, c.roll), c.entry) << c.roll;
    p->listItemLotteryConfigs.clear();
    for (float r : c.rates) p->listItemLotteryConfigs.push_back({r, TypeItemLottery::COIN, {10}});
    EXPECT_EQ(p->DrawEntry(c.roll), c.entry) << c.roll;
  }
}

TEST(LotteryPopup, AdvertisementOpeningsGuaranteeTheBestPrizeOnce) {
  LotteryWorld w;
  w.config().FreeLotteryFirstOpen = false;
  w.config().MaxCountAdsRewardSkin = 3;
  w.data().SetCountRewardLottery(0);
  LotteryPopup* p = w.Open();
  ASSERT_GE(p->idSkinBestPrize, 0);
  int best = p->idSkinBestPrize;
  // A coin roll for the first two: only the third is the guarantee.
  p->SetOpenBoxReward(w.Box(*p, 0), true, 0.1f);
  p->SetOpenBoxReward(w.Box(*p, 1), true, 0.1f);
  EXPECT_EQ(w.Box(*p, 0).typeItemLottery, TypeItemLottery::COIN);
  EXPECT_EQ(w.data().CountRewardLottery(), 2);
  p->SetOpenBoxReward(w.Box(*p, 2), true, 0.1f);
  EXPECT_EQ(w.Box(*p, 2).typeItemLottery, TypeItemLottery::SKIN);
  EXPECT_EQ(w.Box(*p, 2).amount, best);
  EXPECT_EQ(p->currentOpenRewardTurn, 0);
  EXPECT_EQ(w.data().CountRewardLottery(), 0);
  // Paid when the lid is off: owned and worn.
  w.Run(1.2);
  EXPECT_TRUE(w.user().CheckSkinUnlock(best));
  EXPECT_EQ(w.user().CurrentSkinUsing(), best);
  EXPECT_EQ(w.Box(*p, 2).characterSkeleton.Get()->sprite, "SkinUIAvt/" + std::to_string(best));
  // Won once: a later skin roll pays the first prize (coins) instead of the same skin again.
  p->SetOpenBoxReward(w.Box(*p, 3), false, 0.99f);
  EXPECT_EQ(w.Box(*p, 3).typeItemLottery, TypeItemLottery::COIN);
  // The count survives the showing.
  p->SetOpenBoxReward(w.Box(*p, 4), true, 0.1f);
  p->CloseButtonClick();
  w.Step(2);
  EXPECT_EQ(w.data().CountRewardLottery(), 1);
}

TEST(LotteryPopup, TheFourthOpeningClosesItselfAndClosingOpensTheWinPopupOnce) {
  LotteryWorld w;
  w.config().MaxCountAdsRewardSkin = 10;
  w.data().SetCountRewardLottery(0);
  w.user().LevelPlay.Set(4);
  LotteryPopup* p = w.Open();
  p->OpenFree(w.Box(*p, 0));
  for (size_t i = 1; i < 4; ++i) p->SetOpenBoxReward(w.Box(*p, i), true, 0.1f);
  // The fourth opening was also the best-prize test's fourth turn: the skin, and the close.
  EXPECT_EQ(w.Box(*p, 3).typeItemLottery, TypeItemLottery::SKIN);
  EXPECT_FALSE(p->closeButton.Get()->interactable);
  w.Run(2.4);
  EXPECT_TRUE(w.IsOpen(LotteryPopup::kIdentifier));
  w.Run(0.2);
  EXPECT_FALSE(w.IsOpen(LotteryPopup::kIdentifier));
  EXPECT_TRUE(w.IsOpen("Popups/WinPopup"));
  // A second close (a late press) does not open the win popup again.
  w.stack->Find("Popups/WinPopup")->Pop();
  p->CloseButtonClick();
  w.Step(2);
  EXPECT_FALSE(w.IsOpen("Popups/WinPopup"));
}

TEST(LotteryPopup, AnOpenedBoxPaysItsPrizeOnceAndAFailedAdvertisementOpensNothing) {
  LotteryWorld w;
  LotteryPopup* p = w.Open();
  auto coins = w.user().Coin(), diamonds = w.user().Diamond();
  LotterySlotController& coinBox = w.Box(*p, 0);
  coinBox.OpenBox(TypeItemLottery::COIN, 150);
  coinBox.OpenBox(TypeItemLottery::COIN, 150);  // already open: ignored
  EXPECT_EQ(w.user().Coin(), coins) << "paid when the lid is off";
  w.Run(1.2);
  EXPECT_EQ(coinBox.rewardCoinValueText.Get()->text, "+150");
  EXPECT_TRUE(coinBox.rewardCoin.Get()->activeSelf());
  EXPECT_FALSE(coinBox.textQuestionMark.Get()->activeSelf());
  EXPECT_EQ(w.Shots("OpenBoxLottery"), 1);
  LotterySlotController& tapeBox = w.Box(*p, 1);
  tapeBox.OpenBox(TypeItemLottery::TAPE, 2);
  w.Run(3);  // the lid, then the coins and diamonds fly to the bar
  EXPECT_EQ(w.user().Coin(), coins + 150);
  EXPECT_EQ(w.user().Diamond(), diamonds + 2);
  EXPECT_EQ(tapeBox.rewardTapeValueText.Get()->text, "+2");

  w.ads().Script({engine::AdOutcome::ClosedEarly});
  LotterySlotController& third = w.Box(*p, 2);
  p->OpenWithAds(third);
  w.Run(1.5);
  EXPECT_FALSE(third.isOpen);
  p->OpenWithAds(third);  // the next advertisement is watched
  w.Run(1.5);
  EXPECT_TRUE(third.isOpen);
}

TEST(LotteryPopup, WithEveryBestPrizeOwnedThePictureHidesAndSkinRollsPayCoins) {
  LotteryWorld w;
  LotteryPopup* probe = w.Open();
  for (int id : probe->skinList) w.user().AddSkinUnlocked(id);
  probe->CloseButtonClick();
  w.Step(2);
  LotteryPopup* p = w.Open();
  EXPECT_EQ(p->idSkinBestPrize, -1);
  EXPECT_FALSE(p->bestPrizeImageDisplayCharacter.Get()->gameObject().activeSelf());
  p->SetOpenBoxReward(w.Box(*p, 0), false, 0.99f);
  EXPECT_EQ(w.Box(*p, 0).typeItemLottery, TypeItemLottery::COIN);
}

TEST(LotteryPopup, APrizeTableTheDrawCannotUseIsALoadErrorNamingTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> breakIt;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"two prizes", [](nlohmann::json& m) { m["listItemLotteryConfigs"].erase(2); },
       "listItemLotteryConfigs"},
      {"no coins first",
       [](nlohmann::json& m) { m["listItemLotteryConfigs"][0]["typeItemLottery"] = "TAPE"; },
       "listItemLotteryConfigs/0/typeItemLottery"},
      {"no amounts",
       [](nlohmann::json& m) {
         m["listItemLotteryConfigs"][1]["valueReward"] = nlohmann::json::array();
       },
       "listItemLotteryConfigs/1/valueReward"},
      {"negative rate", [](nlohmann::json& m) { m["listItemLotteryConfigs"][2]["rate"] = -0.1; },
       "listItemLotteryConfigs/2/rate"},
      {"pictures short", [](nlohmann::json& m) { m["sprites"].erase(0); }, "sprites"},
      {"no close control", [](nlohmann::json& m) { m.erase("closeButton"); }, "closeButton"},
  };
  LotteryWorld w;
  std::ifstream in(w.dataRoot / "ui/Popups/LotteryPopup.json");
  const nlohmann::json shipped = nlohmann::json::parse(in);
  size_t k = 0;
  while (shipped["components"][k]["type"] != "LotteryPopup") ++k;
  int n = 0;
  for (const Case& c : cases) {
    nlohmann::json t = shipped;
    c.breakIt(t["components"][k]);
    std::string name = "ui/Fixtures/Lottery" + std::to_string(n++);
    std::ofstream(w.dataRoot / (name + ".json")) << t.dump();
    auto placed = w.world->resources().Instantiate(name);
    ASSERT_FALSE(placed.ok()) << c.what;
    EXPECT_EQ(placed.error().file, name + ".json") << c.what;
    EXPECT_EQ(placed.error().jsonPath, "/components/" + std::to_string(k) + "/" + c.field)
        << c.what << ": " << placed.error().Describe();
  }
}
