// Buying and selecting variants from the panel's cards: the card table, coin, diamond and
// advertisement purchases (short of money, failed and finished advertisements), free and owned
// variants, and what each writes to the player's store.
#include <gtest/gtest.h>

#include "CityWorld.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/SettingsArrays.h"

using engine::SettingsArrays;
using game::ePriceItemDecorType;
using game::decor::DecorItemUi;
using game::decor::eStateDecorItemUI;

// One real card is fed made-up states, prices and kinds through Init, so the table does not depend
// on what the fixture catalogue sells in this slot.
TEST(DecorPurchase, TheCardShowsOneRowOfItsTablePerStateAndPrice) {
  CityWorld w;
  w.Open();
  auto cards = w.CardsOf(0, 0);
  ASSERT_FALSE(cards.empty());
  DecorItemUi& card = *cards[0];
  using T = ePriceItemDecorType;
  using S = eStateDecorItemUI;
  // State, type and price are the inputs and the rest is what must show. The last four flags are
  // compared only in rows where buy is true.
  struct Row {
    S state;
    T type;
    int price;
    bool buy, select, selected;
    const char* label;
    bool coin, diamond, ads, priceText;
  };
  // Price decides before kind: a locked variant at price 0 gets the select control, not the buy
  // one. A placed variant shows both select and selected, with the label changed.
  const Row rows[] = {
      {S::Selected, T::Coin, 100, false, true, true, "SELECTED", false, false, false, false},
      {S::Unlock, T::Diamond, 5, false, true, false, "SELECT", false, false, false, false},
      {S::Lock, T::Coin, 0, false, true, false, "SELECT", false, false, false, false},
      {S::Lock, T::Coin, 100, true, false, false, "SELECT", true, false, false, true},
      {S::Lock, T::Diamond, 5, true, false, false, "SELECT", false, true, false, true},
      {S::Lock, T::RewardAds, 1, true, false, false, "SELECT", false, false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << "state " << int(r.state) << " kind " << int(r.type) << " price " << r.price);
    // The same card is reused for each row, so Init must also hide what the row before left
    // showing: the diamond row expects the coin icon of the row above it to be gone.
    card.Init(0, 0, 1, r.type, r.price, r.state, 12);
    EXPECT_EQ(Shown(card.btnBuy), r.buy);
    EXPECT_EQ(Shown(card.btnSelect), r.select);
    EXPECT_EQ(Shown(card.btnSelected), r.selected);
    EXPECT_EQ(card.selectTxt->text, r.label);
    EXPECT_EQ(card.starCountTxt->text, "12");
    if (r.buy) {  // the price display belongs to the buy control
      EXPECT_EQ(Shown(card.coin), r.coin);
      EXPECT_EQ(Shown(card.diamond), r.diamond);
      EXPECT_EQ(Shown(card.rewardAds), r.ads);
      EXPECT_EQ(Shown(card.priceTxt), r.priceText);
      if (r.priceText) {
        EXPECT_EQ(card.priceTxt->text, std::to_string(r.price));
      }
    }
    EXPECT_EQ(card.icon->sprite, "Decor/Theme1/A0S0V1");
  }
}

// Both purchases are first tried one unit short (99 of 100 coins, 4 of 5 diamonds) and must leave
// balance, slot, purchase list, tutorial and stars untouched. The same two are then made with
// enough money, checking the stored settings after each.
TEST(DecorPurchase, CoinAndDiamondBuysPayPlaceRecordAndFinishTheTutorial) {
  CityWorld w;
  w.Open();
  struct Case {
    int slot, variant;
    bool coins;
    int balance;  // what the player holds
  };
  // Area 1's slot 0 (100 coins, 12 stars) and slot 1's diamond variant (5 diamonds, 3 stars).
  for (const Case& c : {Case{0, 1, true, 99}, Case{1, 2, false, 4}}) {
    (c.coins ? w.user().Coin : w.user().Diamond).Set(c.balance);
    auto cards = w.CardsOf(1, c.slot);
    // Variants count from 1 because 0 means an empty slot, while the cards count from 0.
    cards[size_t(c.variant - 1)]->PressedBuyBtn();
    w.Run(1.5);
    auto toasts = w.Toasts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), c.coins ? "Not Enough Coin" : "Not Enough Diamond");
    EXPECT_EQ((c.coins ? w.user().Coin : w.user().Diamond)(), c.balance);
    EXPECT_EQ(w.user().areaData[1][size_t(c.slot)], 0);
    // The stored keys count areas from 1, so "Area2" belongs to areaData[1].
    EXPECT_TRUE(SettingsArrays::GetStringArray(*w.settings, "Area2ItemUnlock").empty());
    EXPECT_EQ(w.user().IsTutDecor(), 0);
    EXPECT_EQ(w.user().Star(), 0);
  }
  w.user().Coin.Set(1000);
  w.user().Diamond.Set(20);
  auto cards = w.CardsOf(1, 0);
  cards[0]->PressedBuyBtn();
  w.Run(2);
  EXPECT_EQ(w.user().Coin(), 900);
  EXPECT_EQ(w.user().IsTutDecor(), 1);
  EXPECT_EQ(SettingsArrays::GetIntArray(*w.settings, "Area2"), (std::vector<int>{1, 0, 0, 0}));
  // A purchase entry is the slot, counted from 0, then the variant, counted from 1. The area is
  // not in it because the key already names it.
  EXPECT_EQ(SettingsArrays::GetStringArray(*w.settings, "Area2ItemUnlock"),
            std::vector<std::string>{"0-1"});
  EXPECT_EQ(w.settings->GetInt("Star"), 12);
  cards = w.CardsOf(1, 1);
  cards[1]->PressedBuyBtn();
  w.Run(2);
  EXPECT_EQ(w.user().Diamond(), 15);
  EXPECT_EQ(SettingsArrays::GetIntArray(*w.settings, "Area2"), (std::vector<int>{1, 2, 0, 0}));
  EXPECT_EQ(SettingsArrays::GetStringArray(*w.settings, "Area2ItemUnlock"),
            (std::vector<std::string>{"0-1", "1-2"}));
  // Stars add up over purchases, 12 + 3 = 15. That also reaches the first stage's threshold of 15,
  // and the total must not be spent by it.
  EXPECT_EQ(w.settings->GetInt("Star"), 15);
}

TEST(DecorPurchase, AnAdvertisementVariantIsPlacedOnlyWhenTheAdIsWatchedAndKeepsTheTutorial) {
  CityWorld w;
  w.Open();
  // The outcome is scripted before the press, which is what asks for the advertisement.
  w.ads().Script({engine::AdOutcome::ClosedEarly});
  auto cards = w.CardsOf(0, 2);
  ASSERT_TRUE(Shown(cards[1]->rewardAds));
  cards[1]->PressedBuyBtn();
  w.Run(2);
  EXPECT_EQ(w.user().areaData[0][2], 0);
  EXPECT_FALSE(w.user().CheckItemUnlock(0, 2, 2));
  EXPECT_EQ(w.user().Star(), 0);

  w.ads().Script({engine::AdOutcome::Watched});
  // The card is pressed again without reopening the panel, so an advertisement closed early must
  // leave it usable.
  cards[1]->PressedBuyBtn();
  w.Run(2);
  EXPECT_EQ(w.user().areaData[0][2], 2);
  EXPECT_TRUE(w.user().CheckItemUnlock(0, 2, 2));
  EXPECT_EQ(w.user().Star(), 3);
  EXPECT_EQ(w.user().IsTutDecor(), 0) << "an advertisement does not finish the tutorial";
  EXPECT_EQ(w.user().Coin(), 1000);
}

// What is placed (areaData) and what was bought (itemAreaUnlock) are separate records. The test
// swaps a bought variant for the free one and back, and only the first record may change.
TEST(DecorPurchase, OwnedAndFreeVariantsAreSelectedWithoutPayOrStars) {
  CityWorld w;
  w.Open();
  auto cards = w.CardsOf(0, 3);
  cards[0]->PressedBuyBtn();  // 100 coins, 12 stars
  w.Run(2);
  ASSERT_EQ(w.user().Coin(), 900);
  ASSERT_EQ(w.user().Star(), 12);
  cards = w.CardsOf(0, 3);
  EXPECT_EQ(cards[0]->state, eStateDecorItemUI::Selected);
  // Free does not mean owned: the state stays Lock, and the zero price alone brings up the select
  // control.
  EXPECT_EQ(cards[1]->state, eStateDecorItemUI::Lock);
  EXPECT_TRUE(Shown(cards[1]->btnSelect)) << "a free variant is selected, never bought";
  w.audio->ClearPlayed();
  cards[1]->PressedSelectBtn();
  w.Run(1.5);
  EXPECT_EQ(w.Shots("MapClickUI"), 1);
  EXPECT_EQ(w.user().areaData[0][3], 2);
  // Placing the free variant adds no purchase entry, so the list still holds just "3-1" at the
  // end.
  EXPECT_FALSE(w.user().CheckItemUnlock(0, 3, 2));
  cards = w.CardsOf(0, 3);
  // No longer placed but still in the purchase list, the first variant reads Unlock and can return
  // without a second payment.
  EXPECT_EQ(cards[0]->state, eStateDecorItemUI::Unlock);
  cards[0]->PressedSelectBtn();
  w.Run(1.5);
  EXPECT_EQ(w.user().areaData[0][3], 1);
  EXPECT_EQ(w.user().Coin(), 900);
  EXPECT_EQ(w.user().Star(), 12);
  EXPECT_EQ(w.user().itemAreaUnlock[0], std::vector<std::string>{"3-1"});
}

TEST(DecorPurchase, TappingTheOpenSlotAgainOnlyReplaysTheSound) {
  CityWorld w;
  w.Open();
  auto cards = w.CardsOf(0, 1);
  ASSERT_EQ(cards.size(), 2u);
  w.audio->ClearPlayed();
  // LoadItemDecor takes the slot first and the area second, the reverse of CardsOf, so this is
  // slot 1 of area 0 again.
  w.ui().LoadItemDecor(1, 0);
  w.Step(2);
  EXPECT_EQ(w.Shots("MapShowUI"), 1);
  // The comparison is of pointers: the panel must keep the very same card objects, not build equal
  // ones.
  EXPECT_EQ(w.ui().cards(), cards);
  EXPECT_FLOAT_EQ(w.ui().popup->anchoredPosition().y, game::decor::DecorCityUI::kShownY);
}
