// The key chest on the shipped screen: the best prize (skin 3 for the very first chest, else a
// skin or three times in ten a car, else coins), which key of which batch pays it, and the
// batches bought with advertisements.
#include <gtest/gtest.h>

#include "engine/platform/AdNetwork.h"
#include "rewards/GiftBoxPanel.h"
#include "shell/GameplayVariables.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinsWorld.h"
#include "ui/UiComponents.h"

using game::rewards::GiftBox;
using game::rewards::GiftBoxPanel;

namespace {

struct ChestWorld : SkinsWorld {
  ChestWorld() { game::RegisterUiComponents(world->registry()); }
  void NotFirstChest() { user().store()->SetInt(game::GameplayVariables::IsFirstOpenGiftBox, 1); }
  GiftBoxPanel* Open() {
    auto* chest = dynamic_cast<GiftBoxPanel*>(stack->Init("", GiftBoxPanel::kIdentifier, {false}));
    Step(2);
    return chest;
  }
  static GiftBox& Box(GiftBoxPanel& c, int i) { return *c.giftBoxs[size_t(i)].Get(); }
  // Opens boxes `from`.. with one key each, `roll` deciding where the rules draw.
  void OpenBoxes(GiftBoxPanel& c, int from, int count, int roll = 0) {
    for (int i = from; i < from + count; ++i) {
      c.PressedGiftBoxBtn(i, roll);
      Run(GiftBoxPanel::kKeyFlySeconds + 0.05);
    }
    Run(1.5);  // the lids open and the prizes show
  }
  void OwnAll() {
    for (int id : game::skins::SkinCatalog::LockedSkins(user())) user().AddSkinUnlocked(id);
    for (int id : game::skins::SkinCatalog::LockedCars(user())) user().AddCarUnlocked(id);
  }
};

}  // namespace

TEST(KeyChest, TheFirstChestEverGivesSkinThreeOnTheThirdBox) {
  ChestWorld w;
  w.user().Key.Set(3);
  GiftBoxPanel* c = w.Open();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(w.user().Key(), 0) << "the keys are spent as the chest opens";
  EXPECT_EQ(c->skinReward, 3);
  EXPECT_EQ(c->bestAvt.Get()->sprite, "SkinUIAvt/3");
  long long coins = w.user().Coin();
  w.OpenBoxes(*c, 0, 2);
  EXPECT_EQ(w.Box(*c, 0).skinReward, -1);
  EXPECT_FALSE(w.user().CheckSkinUnlock(3));
  w.OpenBoxes(*c, 2, 1);
  EXPECT_EQ(w.Box(*c, 2).skinReward, 3);
  EXPECT_TRUE(w.user().CheckSkinUnlock(3));
  EXPECT_EQ(w.user().CurrentSkinUsing(), 3);
  w.Run(2);
  int paid = w.Box(*c, 0).coinReward + w.Box(*c, 1).coinReward;
  EXPECT_GE(paid, 100);
  EXPECT_LE(paid, 298);
  EXPECT_EQ(w.user().Coin(), coins + paid);
  EXPECT_TRUE(c->rewardPanel.Get()->activeSelf()) << "the new skin is shown off";
  EXPECT_EQ(w.Tracked("skin_tracking"),
            (std::vector<std::string>{"use_skin=3", "unlock_skin=3", "unlock_skin_giftbox=3"}));
  // Out of keys: more keys are offered, the decline only after 3 s.
  EXPECT_TRUE(c->addMore.Get()->activeSelf());
  c->PressedGiftBoxBtn(3, 0);
  EXPECT_TRUE(w.Box(*c, 3).canOpen) << "no key left";
}

TEST(KeyChest, BestPrizeIsASkinUpToSeventyACarAboveAndCoinsWhenAllIsOwned) {
  struct Case {
    const char* what;
    int draw;
    bool ownCars, ownAll;
    bool skin;  // expected kind; ignored when nothing is left
  } cases[] = {
      {"70: a skin", 70, false, false, true},
      {"71: a car", 71, false, false, false},
      {"71 with every car owned: a skin", 71, true, false, true},
      {"everything owned: coins", 10, true, true, true},
  };
  for (const Case& k : cases) {
    ChestWorld w;
    w.NotFirstChest();
    if (k.ownCars)
      for (int id : game::skins::SkinCatalog::LockedCars(w.user())) w.user().AddCarUnlocked(id);
    if (k.ownAll) w.OwnAll();
    GiftBoxPanel* c = w.Open();
    c->ChooseBestPrize(k.draw);
    if (k.ownAll) {
      EXPECT_EQ(c->skinReward, -1) << k.what;
      EXPECT_FALSE(c->bestAvt.Get()->gameObject().activeSelf()) << k.what;
      continue;
    }
    EXPECT_EQ(c->bestIsSkin, k.skin) << k.what;
    if (k.skin) {
      EXPECT_FALSE(w.user().CheckSkinUnlock(c->skinReward)) << k.what;
      EXPECT_NE(c->skinReward, 8);
      EXPECT_EQ(c->bestAvt.Get()->sprite, "SkinUIAvt/" + std::to_string(c->skinReward));
    } else {
      EXPECT_GE(c->skinReward, 1) << k.what;
      EXPECT_FALSE(w.user().CheckCarUnlock(c->skinReward)) << k.what;
      EXPECT_EQ(c->bestAvt.Get()->sprite, "Icon_car/car_" + std::to_string(c->skinReward));
    }
  }
}

TEST(KeyChest, BoughtBatchesDrawForTheBestPrizeAndTheThirdBatchsLastKeyGrantsIt) {
  ChestWorld w;
  w.NotFirstChest();
  GiftBoxPanel* c = w.Open();
  c->ChooseBestPrize(30);
  int best = c->skinReward;
  ASSERT_GE(best, 0);
  // Batch 1 pays coins whatever the roll.
  w.OpenBoxes(*c, 0, 3, 99);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.Box(*c, i).skinReward, -1) << i;
  // A skipped advertisement gives no keys.
  w.ads().Script({engine::AdOutcome::ClosedEarly});
  c->PressedAddMoreGift();
  w.Run(1);
  EXPECT_EQ(c->amountGiftCanOpen, 0);
  c->PressedAddMoreGift();
  w.Run(1);
  EXPECT_EQ(c->amountGiftCanOpen, 3);
  EXPECT_EQ(c->amountAddMore, 1);
  EXPECT_TRUE(c->key.Get()->activeSelf());
  // Batch 2: a roll of 19 or less is coins.
  w.OpenBoxes(*c, 3, 3, 19);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(w.Box(*c, i).skinReward, -1) << i;
  c->PressedAddMoreGift();
  w.Run(1);
  // Batch 3: coins by the roll, then the last key grants the prize.
  w.OpenBoxes(*c, 6, 3, 0);
  EXPECT_EQ(w.Box(*c, 6).skinReward, -1);
  EXPECT_EQ(w.Box(*c, 7).skinReward, -1);
  EXPECT_EQ(w.Box(*c, 8).skinReward, best);
  EXPECT_TRUE(w.user().CheckSkinUnlock(best));
  EXPECT_TRUE(c->continueBtn.Get()->gameObject().activeSelf());
  EXPECT_FALSE(c->addMore.Get()->activeSelf());
}

TEST(KeyChest, AWonBestPrizeIsNotGivenTwice) {
  ChestWorld w;
  w.NotFirstChest();
  GiftBoxPanel* c = w.Open();
  c->ChooseBestPrize(30);
  w.OpenBoxes(*c, 0, 3);
  c->PressedAddMoreGift();
  w.Run(1);
  w.OpenBoxes(*c, 3, 1, 50);  // above 19: the best prize
  EXPECT_EQ(w.Box(*c, 3).skinReward, c->skinReward);
  w.OpenBoxes(*c, 4, 2, 50);
  c->PressedAddMoreGift();
  w.Run(1);
  w.OpenBoxes(*c, 6, 3, 50);
  for (int i : {4, 5, 6, 7, 8}) EXPECT_EQ(w.Box(*c, i).skinReward, -1) << i;
}
