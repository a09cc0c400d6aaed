// The skin shop on its shipped template: what a showing sets up, the cards' data and looks,
// taps, coin and advertisement purchases, and the free coins.
#include <gtest/gtest.h>

#include "engine/platform/AdNetwork.h"
#include "shell/API.h"
#include "shell/RemoteConfigStore.h"
#include "shell/UserConfig.h"
#include "skins/ShopSkinMenu.h"
#include "skins/SkinShopItem.h"
#include "skins/SkinsWorld.h"

using game::skins::ShopSkinMenu;
using game::skins::SkinPlayerType;
using game::skins::SkinShopItem;
using game::skins::SkinShopType;

namespace {

// Opens the shop for each test and hands back the menu itself. A second call after closing returns
// the same instance, so the tests can check what a new showing resets and what it keeps.
struct ShopWorld : SkinsWorld {
  ShopSkinMenu* Open() {
    auto* menu = dynamic_cast<ShopSkinMenu*>(stack->Push(ShopSkinMenu::kIdentifier));
    // A sound shot plays on the next frame, so these frames let the opening's own sounds play
    // before the list is cleared. Shots then counts only what the test causes.
    Step(2);
    audio->ClearPlayed();
    return menu;
  }
  // A reference into the shared store, so a write before Open is what the next showing reads.
  // Prices changed while the shop is open are not what these tests rely on.
  game::SkinConfig& config() { return game::RemoteConfigStore::Instance()->skinConfig; }
};

// The card of a category whose id is `id`.
SkinShopItem* CardOf(const std::vector<engine::Ref<SkinShopItem>>& cards, int id) {
  // References that no longer resolve are passed over, and the result is null when no card has the
  // id. Callers that might miss assert on it before use.
  for (const auto& c : cards)
    if (c.Get() && c.Get()->idSkin == id) return c.Get();
  return nullptr;
}

// An unset reference counts as not shown, the same as an inactive object.
bool Shown(const engine::Ref<engine::Button>& b) {
  return b.Get() && b.Get()->gameObject().activeSelf();
}
bool Shown(const engine::Ref<engine::GameObject>& g) { return g.Get() && g.Get()->activeSelf(); }

}  // namespace

// The first showing turns {0, 500, 0, 750} into {0, 500, 750}: the inner zero is dropped. The
// second must start from the new prices and the user's saved choices, not from what the shop held
// when it closed.
TEST(ShopSkinMenu, EachShowingRebuildsThePrintedNumbersAndResetsThePicks) {
  ShopWorld w;
  w.config().listPrize = {0, 500, 0, 750};
  w.user().CurrentSkinUsing.Set(0);
  ShopSkinMenu* shop = w.Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->listSkinPrize, (std::vector<int>{0, 500, 750}));
  EXPECT_EQ(shop->currentTab, 0);
  // The banner is withdrawn while the shop is open, requested again once it closes, and withdrawn
  // again on reopening.
  EXPECT_FALSE(w.ads().banner().requested);

  // Previewing and picking elsewhere, then closing and reopening.
  shop->PressedTabBtn(1);
  // The previews and picks (car 7, skin 5) are made to differ from the saved values (skin 3, car
  // 0). Only a reset from the user's data can therefore give the 3 and 0 expected after reopening.
  shop->CheckSkin(7, SkinShopType::Car);
  shop->SetCurrentPick(SkinShopType::Car, 7);
  shop->SetCurrentPick(SkinShopType::Skin, 5);
  w.user().CurrentSkinUsing.Set(3);
  w.user().AddSkinUnlocked(3);
  w.user().CurrentCarUsing.Set(0);
  shop->PressedBackBtn();
  w.Step();
  EXPECT_TRUE(w.ads().banner().requested);
  EXPECT_FALSE(w.IsOpen(ShopSkinMenu::kIdentifier));

  // Changed between two showings of one instance, so a list built once and kept would still read
  // {0, 500, 750}.
  w.config().listPrize = {0, 100};
  ASSERT_EQ(w.Open(), shop);
  EXPECT_EQ(shop->listSkinPrize, (std::vector<int>{0, 100}));
  EXPECT_EQ(shop->skinIndex, 3);
  EXPECT_EQ(shop->currentSkinShopPick, 3);
  EXPECT_EQ(shop->currentCarPick, 0);
  EXPECT_EQ(shop->currentTab, 0);
  EXPECT_FALSE(w.ads().banner().requested);
  // The preview wears what it shows.
  EXPECT_EQ(shop->skinPreview.Get()->skeleton()->skin().name(), "3");
}

TEST(ShopSkinMenu, SurplusPagesAreParkedHidden) {
  ShopWorld w;
  ShopSkinMenu* shop = w.Open();
  engine::Transform& content = *shop->content.Get();
  engine::Transform& parking = *shop->fakeContent.Get();
  auto& extra = w.world->CreateGameObject("ExtraPage");
  extra.transform().SetParent(&content, false);
  // Confirms that the extra page really exceeds the fixed page count, without which the checks
  // after reopening would prove nothing.
  ASSERT_EQ(content.childCount(), ShopSkinMenu::kPageCount + 1);
  // The surplus page is moved by closing and reopening, not at the moment it is added. It ends up
  // under the parking object and inactive, but is not destroyed.
  shop->Pop();
  w.Open();
  EXPECT_EQ(content.childCount(), ShopSkinMenu::kPageCount);
  EXPECT_EQ(extra.transform().parent(), &parking);
  EXPECT_FALSE(extra.activeSelf());
}

TEST(ShopSkinMenu, CarCardsAreAdsThenCoinsAndKeepTheirFirstData) {
  ShopWorld w;
  ShopSkinMenu* shop = w.Open();
  shop->PressedTabBtn(1);
  ASSERT_EQ(shop->listCarItems.size(), 10u);
  // Position and car id are the same here. Ids 0 to 3 are sold for advertisements and 4 to 9 for
  // coins, so each card shows exactly one of the two controls and never the daily one.
  for (int i = 0; i < 10; ++i) {
    SkinShopItem* card = shop->listCarItems[static_cast<size_t>(i)].Get();
    SCOPED_TRACE(i);
    EXPECT_EQ(card->idSkin, i);
    EXPECT_EQ(card->skinShopType, SkinShopType::Car);
    EXPECT_EQ(Shown(card->buyAdsBtn), i <= 3);
    EXPECT_EQ(Shown(card->buyCoinBtn), i >= 4);
    EXPECT_FALSE(Shown(card->dailyRewardBtn));
  }
  SkinShopItem* last = shop->listCarItems[9].Get();
  EXPECT_EQ(last->prizeTxt.Get()->text, "4500");  // listCarPrize by car id
  // A card takes its data once. A second SetData returns false and must leave the id, and the
  // price printed from it, as they were.
  EXPECT_FALSE(last->SetData(3, SkinPlayerType::Ads, SkinShopType::Skin, "1"));
  EXPECT_EQ(last->idSkin, 9);
  EXPECT_EQ(last->prizeTxt.Get()->text, "4500");
}

TEST(ShopSkinMenu, SkinCardsFollowTheRemoteCategories) {
  ShopWorld w;
  ShopSkinMenu* shop = w.Open();
  const auto& cfg = w.config();
  ASSERT_EQ(shop->listAdsItems.size(), cfg.skinCommonDefaults1.size());
  ASSERT_EQ(shop->listCoinItems.size(), cfg.skinCommonDefaults2.size());
  ASSERT_EQ(shop->listDailyItems.size(), cfg.skinCommonDefaults3.size());
  // Coin cards look their price up by skin id in the remote listPrize, zeros included.
  for (size_t i = 0; i < shop->listCoinItems.size(); ++i) {
    SkinShopItem* card = shop->listCoinItems[i].Get();
    int id = cfg.skinCommonDefaults2[i];
    EXPECT_EQ(card->idSkin, id);
    EXPECT_EQ(card->prizeTxt.Get()->text, std::to_string(cfg.listPrize[size_t(id)]));
    EXPECT_TRUE(Shown(card->buyCoinBtn));
  }
  // A daily card prints the number at its position, not at its id, from the list with the inner
  // zeros dropped. With prices {0, 500, 0, 750}, for example, the card at position 2 would print
  // 750.
  SkinShopItem* daily = shop->listDailyItems[2].Get();
  EXPECT_EQ(daily->idSkin, cfg.skinCommonDefaults3[2]);
  EXPECT_EQ(daily->prizeTxt.Get()->text, std::to_string(shop->listSkinPrize[2]));
  EXPECT_TRUE(Shown(daily->dailyRewardBtn));
  EXPECT_FALSE(Shown(daily->buyAdsBtn));
}

TEST(ShopSkinMenu, CardLooksForOwnershipPickAndPreview) {
  // A skin card of id 5: owned or not, the shop's pick or not, the preview on it or not.
  struct Case {
    // The lock depends on ownership alone and the background on the pick alone. The frame depends
    // on all three: a picked card is framed only when owned, and one that is not picked only while
    // previewed. So locked, picked and previewed gives no frame, while locked and merely previewed
    // gives one.
    bool unlocked, picked, previewed;
    bool lock, frame;
    const char* background;
  } cases[] = {
      {false, false, false, true, false, "SkinShop/Card"},
      {false, false, true, true, true, "SkinShop/Card"},
      {false, true, true, true, false, "SkinShop/CardSelected"},
      {false, true, false, true, false, "SkinShop/CardSelected"},
      {true, false, false, false, false, "SkinShop/Card"},
      {true, false, true, false, true, "SkinShop/Card"},
      {true, true, true, false, true, "SkinShop/CardSelected"},
      {true, true, false, false, true, "SkinShop/CardSelected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unlocked " << c.unlocked << " picked " << c.picked
                                      << " previewed " << c.previewed);
    // Each row gets its own world, so a skin unlocked for one row is not still owned in the next.
    ShopWorld w;
    if (c.unlocked) w.user().AddSkinUnlocked(5);
    ShopSkinMenu* shop = w.Open();
    SkinShopItem* card = CardOf(shop->listAdsItems, 5);
    ASSERT_NE(card, nullptr);
    // Skin 0 stands for "some other card" in both calls. The looks are read only after both the
    // pick and the preview are set, since each can change them.
    shop->SetCurrentPick(SkinShopType::Skin, c.picked ? 5 : 0);
    shop->CheckSkin(c.previewed ? 5 : 0, SkinShopType::Skin);
    EXPECT_EQ(Shown(card->lockObject), c.lock);
    EXPECT_EQ(Shown(card->listBtnParent), c.lock);
    EXPECT_EQ(Shown(card->frameImage), c.frame);
    EXPECT_EQ(card->bg.Get()->sprite, c.background);
  }
}

TEST(ShopSkinMenu, TappingALockedCardPreviewsItAndItsControlBuysIt) {
  ShopWorld w;
  w.user().Coin.Set(10000);
  ShopSkinMenu* shop = w.Open();
  SkinShopItem* card = CardOf(shop->listCoinItems, 10);
  ASSERT_NE(card, nullptr);
  // The argument false means a tap on the card rather than on its purchase control. For a locked
  // skin it moves the preview and the shop's pick to 10, while the skin the user wears stays 0.
  card->ItemClick(false);
  EXPECT_EQ(shop->skinIndex, 10);
  EXPECT_EQ(shop->currentSkinShopPick, 10);
  EXPECT_FALSE(w.user().CheckSkinUnlock(10));
  EXPECT_EQ(w.user().CurrentSkinUsing(), 0);
  EXPECT_EQ(shop->skinPreview.Get()->skeleton()->skin().name(), "10");
  w.Step(2);
  EXPECT_EQ(w.Shots("Click"), 1);

  // Pressing the real button checks its wiring to the purchase, which ItemClick(true) in the other
  // tests bypasses.
  card->buyCoinBtn.Get()->Press();
  EXPECT_TRUE(w.user().CheckSkinUnlock(10));
  EXPECT_EQ(w.user().CurrentSkinUsing(), 10);
}

TEST(ShopSkinMenu, TappingAnOwnedCardWearsItAndSendsOneUseSkin) {
  ShopWorld w;
  w.user().AddSkinUnlocked(4);
  ShopSkinMenu* shop = w.Open();
  SkinShopItem* card = CardOf(shop->listAdsItems, 4);
  card->ItemClick(false);
  EXPECT_EQ(w.user().CurrentSkinUsing(), 4);
  // The whole list is compared, so an unlock event sent for a skin already owned would fail here
  // too.
  EXPECT_EQ(w.Tracked("skin_tracking"), (std::vector<std::string>{"use_skin=4"}));
  EXPECT_TRUE(Shown(card->frameImage));
}

TEST(ShopSkinMenu, CoinPurchaseNeedsThePriceAndThenUnlocksWearsAndAnnounces) {
  ShopWorld w;
  // One price for all 24 skins makes the limit independent of the card: 499 coins is one short,
  // and 500 is exactly enough and leaves 0.
  w.config().listPrize.assign(24, 500);
  w.user().Coin.Set(499);
  ShopSkinMenu* shop = w.Open();
  SkinShopItem* card = CardOf(shop->listCoinItems, 11);
  ASSERT_NE(card, nullptr);
  card->ItemClick(true);
  // Without these frames a wrongly started cheer would still be waiting to play, and the count of
  // 0 would pass too early.
  w.Step(2);
  EXPECT_EQ(w.user().Coin(), 499);
  EXPECT_FALSE(w.user().CheckSkinUnlock(11));
  EXPECT_EQ(w.Shots("PlayerYeah"), 0);
  EXPECT_TRUE(w.Tracked("skin_tracking").empty());

  w.user().Coin.Set(500);
  card->ItemClick(true);
  w.Run(0.2);
  EXPECT_EQ(w.user().Coin(), 0);
  EXPECT_TRUE(w.user().CheckSkinUnlock(11));
  EXPECT_EQ(w.user().CurrentSkinUsing(), 11);
  EXPECT_EQ(w.Shots("PlayerYeah"), 1);
  // Wearing is reported before unlocking, and the last entry adds the place the skin came from.
  // The order is part of the check.
  EXPECT_EQ(w.Tracked("skin_tracking"),
            (std::vector<std::string>{"use_skin=11", "unlock_skin=11", "unlock_skin_shop=11"}));
  EXPECT_FALSE(Shown(card->lockObject));
  EXPECT_TRUE(Shown(card->frameImage));
  // The sparkle fires and the hero cheers.
  EXPECT_EQ(shop->skinChangeEff.Get()->currentClip(), "Burst");
  EXPECT_EQ(shop->skinPreview.Get()->GetCurrent(0)->animationName, "Mode_Escape/win");
}

TEST(ShopSkinMenu, CarFourForTwoThousandHonks) {
  ShopWorld w;
  w.user().Coin.Set(2000);
  ShopSkinMenu* shop = w.Open();
  shop->PressedTabBtn(1);
  // Car 4 is the first one sold for coins, at listCarPrize[4] = 2000, so the whole balance is
  // spent.
  SkinShopItem* car = shop->listCarItems[4].Get();
  car->ItemClick(true);
  w.Run(0.2);
  EXPECT_EQ(w.user().Coin(), 0);
  EXPECT_TRUE(w.user().CheckCarUnlock(4));
  EXPECT_EQ(w.user().CurrentCarUsing(), 4);
  EXPECT_EQ(w.Shots("CarHorn"), 1);
  // Cars use the same parameter names as skins, so only the event name tells the two apart.
  EXPECT_EQ(w.Tracked("car_tracking"),
            (std::vector<std::string>{"use_skin=4", "unlock_skin=4", "unlock_skin_shop=4"}));
}

TEST(ShopSkinMenu, AdvertisementPurchaseUnlocksOnlyWhenWatched) {
  ShopWorld w;
  ShopSkinMenu* shop = w.Open();
  SkinShopItem* card = CardOf(shop->listAdsItems, 2);
  // Only the first advertisement is scripted. The second click finds the script used up and its
  // advertisement counts as watched.
  w.ads().Script({engine::AdOutcome::ClosedEarly});
  card->ItemClick(true);
  w.Run(1);
  EXPECT_FALSE(w.user().CheckSkinUnlock(2));
  EXPECT_TRUE(w.Tracked("skin_tracking").empty());

  card->ItemClick(true);
  w.Run(1);
  EXPECT_EQ(card->rewardSkinPlaceID, game::AnalyticID::RewardPlaceID::UnlockSkin);
  EXPECT_TRUE(w.user().CheckSkinUnlock(2));
  EXPECT_EQ(w.user().CurrentSkinUsing(), 2);
  EXPECT_EQ(w.Tracked("skin_tracking"),
            (std::vector<std::string>{"use_skin=2", "unlock_skin=2", "unlock_skin_shop=2"}));

  // A car by advertisement is remembered under its own placement.
  shop->PressedTabBtn(1);
  SkinShopItem* car = shop->listCarItems[1].Get();
  car->ItemClick(true);
  w.Run(1);
  EXPECT_EQ(car->rewardSkinPlaceID, game::AnalyticID::RewardPlaceID::UnlockCar);
  EXPECT_TRUE(w.user().CheckCarUnlock(1));
  EXPECT_EQ(w.user().CurrentCarUsing(), 1);
}

TEST(ShopSkinMenu, ADailyCardStartsNothing) {
  ShopWorld w;
  // More than enough coins, so a daily card that wrongly led to a coin purchase would show up in
  // the balance.
  w.user().Coin.Set(100000);
  ShopSkinMenu* shop = w.Open();
  SkinShopItem* card = shop->listDailyItems[0].Get();
  card->dailyRewardBtn.Get()->Press();
  w.Run(1);
  EXPECT_FALSE(w.user().CheckSkinUnlock(card->idSkin));
  EXPECT_EQ(w.user().Coin(), 100000);
  EXPECT_EQ(shop->skinIndex, card->idSkin);  // but it is previewed
}

TEST(ShopSkinMenu, FreeCoinsArePaidOncePerWatchedAdvertisement) {
  ShopWorld w;
  w.config().coinAds = 120;
  w.user().Coin.Set(0);
  ShopSkinMenu* shop = w.Open();
  w.ads().Script(
      {engine::AdOutcome::Watched, engine::AdOutcome::FailedToShow, engine::AdOutcome::Watched});
  for (int i = 0; i < 3; ++i) {
    shop->coinAdsBtn.Get()->Press();
    // Lets one advertisement finish before the next press. Two of the three are watched, which
    // pays 2 x 120 = 240; the one that fails to show pays nothing.
    w.Run(1.5);
  }
  EXPECT_EQ(w.user().Coin(), 240);
}
