// The shipped shop matches the shipped configuration: one card per id of each remote
// category and one per car, and every skin and car the cards name exists in the art.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "shell/RemoteConfigStore.h"
#include "skins/ShopSkinMenu.h"
#include "skins/SkinsWorld.h"

using game::skins::ShopSkinMenu;

TEST(SkinContent, TheShopHasOneCardPerRemoteIdAndPerCar) {
  SkinsWorld w;
  const auto& cfg = game::RemoteConfigStore::Instance()->skinConfig;
  // The three categories hold 8 + 8 + 7 = 23 ids. The price and name lists have 24 entries because
  // they are indexed by skin id, starting with skin 0.
  EXPECT_EQ(cfg.skinCommonDefaults1.size(), 8u);
  EXPECT_EQ(cfg.skinCommonDefaults2.size(), 8u);
  EXPECT_EQ(cfg.skinCommonDefaults3.size(), 7u);
  EXPECT_EQ(cfg.listPrize.size(), 24u);
  EXPECT_EQ(cfg.listName.size(), 24u);
  auto* shop = dynamic_cast<ShopSkinMenu*>(w.stack->Push(ShopSkinMenu::kIdentifier));
  w.Step(2);
  ASSERT_NE(shop, nullptr);
  // The cards come from the shipped template and the ids from the configuration, so changing the
  // length of one means changing the other.
  EXPECT_EQ(shop->listAdsItems.size(), cfg.skinCommonDefaults1.size());
  EXPECT_EQ(shop->listCoinItems.size(), cfg.skinCommonDefaults2.size());
  EXPECT_EQ(shop->listDailyItems.size(), cfg.skinCommonDefaults3.size());
  EXPECT_EQ(shop->listCarItems.size(), 10u);
  ASSERT_EQ(shop->listSkinCar.size(), 10u);
}

TEST(SkinContent, EverySkinAndCarHasItsArt) {
  SkinsWorld w;
  auto& hero = w.Hero();
  for (int id = 0; id < 24; ++id)
    EXPECT_NE(hero.skeleton()->data().FindSkin(std::to_string(id)), nullptr) << id;
  // The mask is a skin with a name of its own, outside the numbered ones the loop covers.
  EXPECT_NE(hero.skeleton()->data().FindSkin("mask/mask"), nullptr);
  for (const char* anim :
       {"Mode_Escape/idle", "Mode_Escape/idle4", "Mode_Escape/win", "Mode_Escape/win2",
        "Mode_Escape/win3", "Mode_Escape/win4", "Mode_Escape/win5", "Mode_Escape/win6"})
    EXPECT_TRUE(hero.HasAnimation(anim)) << anim;
  // Hero loads the hero skeleton whatever name the object gets, so the car skeleton has to be put
  // in its place. The assertion matters: the hero also has skins "0" to "9", and the loop would
  // pass on it if the swap failed.
  auto& car = w.Hero("Car");
  ASSERT_TRUE(car.SetSkeletonData("skeletons/Car", "0"));
  for (int id = 0; id < 10; ++id)
    EXPECT_NE(car.skeleton()->data().FindSkin(std::to_string(id)), nullptr) << id;
}
