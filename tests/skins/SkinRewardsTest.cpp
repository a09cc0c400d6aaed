// The two skin offers for a rewarded advertisement: the skin-progress popup and the skin
// button of the menus.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/platform/AdNetwork.h"
#include "shell/RemoteConfigStore.h"
#include "shell/UserConfig.h"
#include "skins/SkinAdsButton.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinRewardUI.h"
#include "skins/SkinsWorld.h"

using game::skins::SkinAdsButton;
using game::skins::SkinCatalog;
using game::skins::SkinRewardUI;

namespace {

struct RewardWorld : SkinsWorld {
  engine::GameObject* decline = nullptr;        // the opener's control, hidden while the offer runs
  engine::SkeletonAnimation* opener = nullptr;  // the opener's hero view

  // The decline control starts hidden, as an opener would leave it, so finding it active later
  // shows that the popup gave it back.
  RewardWorld() {
    decline = &world->CreateGameObject("Decline");
    decline->SetActive(false);
    opener = &Hero("OpenerHero");
  }
  game::RemoteConfigStore& config() { return *game::RemoteConfigStore::Instance(); }
  // The popup takes its arguments by position: the opener's control first, then its hero view. It
  // already makes an offer while opening, so tests that need a certain outcome either fix the
  // conditions beforehand or call Offer with a draw of their own.
  SkinRewardUI* Open() {
    auto* popup = dynamic_cast<SkinRewardUI*>(
        stack->Push(SkinRewardUI::kIdentifier, {engine::Ref<engine::GameObject>(decline),
                                                engine::Ref<engine::SkeletonAnimation>(opener)}));
    Step(2);
    return popup;
  }
  void OwnAllSkins() {
    // Goes through the candidates for rewards only, so skins 8, 14 and 16 stay unowned. That is
    // enough to leave nothing to offer.
    for (int id : SkinCatalog::LockedSkins(user())) user().AddSkinUnlocked(id);
  }
  void OwnAllCars() {
    for (int id : SkinCatalog::LockedCars(user())) user().AddCarUnlocked(id);
  }
};

}  // namespace

TEST(SkinRewardUI, EarlyLevelsOfferTheFirstSkinWhileItIsLocked) {
  RewardWorld w;
  w.user().LevelPlay.Set(5);
  w.config().gameConfig.firstSkinProgressIndex = 1;
  SkinRewardUI* popup = w.Open();
  ASSERT_NE(popup, nullptr);
  // The draw has no say while the first skin is locked: even 99, which gives a car at later
  // levels, offers skin 1.
  for (int draw : {0, 50, 99}) {
    popup->Offer(draw);
    EXPECT_TRUE(popup->isSkin) << draw;
    EXPECT_EQ(popup->skinReward, 1) << draw;
  }
  EXPECT_EQ(popup->skinAnim.Get()->skeleton()->skin().name(), "1");
  EXPECT_TRUE(popup->skinObj.Get()->activeSelf());
  EXPECT_FALSE(popup->carObj.Get()->activeSelf());
  // Owned, the first skin gives way to the rule.
  w.user().AddSkinUnlocked(1);
  popup->Offer(10);
  EXPECT_NE(popup->skinReward, 1);
  EXPECT_FALSE(w.user().CheckSkinUnlock(popup->skinReward));
}

TEST(SkinRewardUI, LaterLevelsOfferASkinUpToSeventyAndACarAbove) {
  RewardWorld w;
  w.user().LevelPlay.Set(12);
  SkinRewardUI* popup = w.Open();
  // 70 is the last draw that gives a skin and 71 the first that gives a car.
  popup->Offer(70);
  EXPECT_TRUE(popup->isSkin);
  popup->Offer(71);
  EXPECT_FALSE(popup->isSkin);
  // Car 0 is never among the locked cars, so the offer lies between 1 and 9. skinReward holds a
  // car id whenever isSkin is false.
  EXPECT_GE(popup->skinReward, 1);
  EXPECT_LE(popup->skinReward, 9);
  EXPECT_TRUE(popup->carObj.Get()->activeSelf());
  EXPECT_EQ(popup->carAnim.Get()->skeleton()->skin().name(), std::to_string(popup->skinReward));
}

TEST(SkinRewardUI, TheDeclineShowsAfterThreeSeconds) {
  RewardWorld w;
  SkinRewardUI* popup = w.Open();
  EXPECT_FALSE(popup->noThankBtn.Get()->gameObject().activeSelf());
  // Just past the three seconds. Pressing the control then closes the popup and shows the opener's
  // own control again.
  w.Run(3.1);
  EXPECT_TRUE(popup->noThankBtn.Get()->gameObject().activeSelf());
  popup->noThankBtn.Get()->Press();
  EXPECT_FALSE(w.IsOpen(SkinRewardUI::kIdentifier));
  EXPECT_TRUE(w.decline->activeSelf());
}

TEST(SkinRewardUI, CollectUnlocksRevealsAndDressesTheOpener) {
  RewardWorld w;
  w.user().LevelPlay.Set(5);
  // Set before opening, together with an early level, so the offer made on opening is certain to
  // be skin 6.
  w.config().gameConfig.firstSkinProgressIndex = 6;
  SkinRewardUI* popup = w.Open();
  ASSERT_EQ(popup->skinReward, 6);
  popup->PressedCollect();
  // Gives the advertisement time to finish; the reward, the opener's new look and the closing all
  // follow from it.
  w.Run(1);
  EXPECT_TRUE(w.user().CheckSkinUnlock(6));
  EXPECT_EQ(w.user().CurrentSkinUsing(), 6);
  EXPECT_TRUE(w.decline->activeSelf());
  EXPECT_EQ(w.opener->skeleton()->skin().name(), "6");
  EXPECT_FALSE(w.IsOpen(SkinRewardUI::kIdentifier));
  EXPECT_EQ(w.Tracked("skin_tracking"),
            (std::vector<std::string>{"use_skin=6", "unlock_skin=6", "unlock_skin_progress=6"}));
}

TEST(SkinRewardUI, CollectingACarMakesItCurrent) {
  RewardWorld w;
  w.user().LevelPlay.Set(20);
  SkinRewardUI* popup = w.Open();
  // Replaces the offer made on opening with a car, since 90 is above the limit of 70.
  popup->Offer(90);
  ASSERT_FALSE(popup->isSkin);
  // Kept before collecting, because the car is drawn at random and the checks need its id.
  int car = popup->skinReward;
  popup->PressedCollect();
  w.Run(1);
  EXPECT_TRUE(w.user().CheckCarUnlock(car));
  EXPECT_EQ(w.user().CurrentCarUsing(), car);
  EXPECT_TRUE(w.decline->activeSelf());
  EXPECT_EQ(w.Tracked("car_tracking").size(), 3u);
}

TEST(SkinRewardUI, AFailedAdvertisementLeavesTheOfferOpen) {
  RewardWorld w;
  SkinRewardUI* popup = w.Open();
  int offered = popup->skinReward;
  // An advertisement closed early counts as no reward: the popup stays, nothing is unlocked, and
  // the opener's control remains hidden because the offer is still running.
  w.ads().Script({engine::AdOutcome::ClosedEarly});
  popup->PressedCollect();
  w.Run(1);
  EXPECT_TRUE(w.IsOpen(SkinRewardUI::kIdentifier));
  EXPECT_FALSE(w.user().CheckSkinUnlock(offered));
  EXPECT_FALSE(w.decline->activeSelf());
}

TEST(SkinRewardUI, WithNothingOfOneKindLeftTheOtherIsOfferedAndWithNeitherItCloses) {
  RewardWorld w;
  w.user().LevelPlay.Set(3);
  w.OwnAllSkins();
  SkinRewardUI* popup = w.Open();
  EXPECT_FALSE(popup->isSkin);  // no skin left: a car, even in the first levels
  w.OwnAllCars();
  w.user().LevelPlay.Set(20);
  // Makes every skin but the default locked again while all cars stay owned, which turns the
  // situation round.
  w.user().skinUnlocked = {0};
  // At level 20 a draw of 95 would give a car, so getting a skin shows that the empty kind
  // overrides the draw.
  popup->Offer(95);
  EXPECT_TRUE(popup->isSkin);  // no car left: a skin, whatever the draw

  w.OwnAllSkins();
  engine::LogCapture log;
  // With both kinds used up the popup closes by itself. It must still show the opener's control,
  // or the player would be left without a way on.
  popup->Offer(10);
  EXPECT_FALSE(w.IsOpen(SkinRewardUI::kIdentifier));
  EXPECT_TRUE(w.decline->activeSelf());
  EXPECT_TRUE(log.Contains("nothing to offer"));
}

namespace {

struct ButtonWorld : SkinsWorld {
  SkinAdsButton* button = nullptr;
  ButtonWorld() {
    // The button stays null when the template cannot be made or lacks the component.
    engine::GameObject* go = world->Instantiate("ui/Common/SkinAdsButton", &stack->ScreenLayer());
    button = go ? go->GetComponent<SkinAdsButton>() : nullptr;
  }
};

}  // namespace

TEST(SkinAdsButton, HiddenBeforeLevelThreeAndAboveTheRate) {
  ButtonWorld w;
  ASSERT_NE(w.button, nullptr);
  game::RemoteConfigStore::Instance()->gameConfig.skinAdsRate = 30;
  struct Case {
    int level, draw;
    bool shown;
  } cases[] = {{2, 0, false}, {3, 0, true}, {3, 30, true}, {3, 31, false}, {40, 31, false}};
  for (const Case& c : cases) {
    w.user().LevelPlay.Set(c.level);
    // An earlier row may have hidden the button. Activating it makes a draw of its own, so
    // Evaluate has to come afterwards for the row's draw to decide.
    w.button->gameObject().SetActive(true);
    w.button->Evaluate(c.draw);
    EXPECT_EQ(w.button->offered(), c.shown) << c.level << " " << c.draw;
    EXPECT_EQ(w.button->gameObject().activeSelf(), c.shown) << c.level << " " << c.draw;
  }
}

TEST(SkinAdsButton, TheSpriteFollowsTheFullListAfterOwnedSkinsLeaveIt) {
  ButtonWorld w;
  game::RemoteConfigStore::Instance()->gameConfig.skinAdsRate = 100;
  w.user().LevelPlay.Set(10);
  // A copy of the full list, unaffected when owned skins are taken out of skinList.
  const std::vector<int> all = w.button->skinListCopy;
  ASSERT_GE(all.size(), 3u);
  // Own every skin of the list but the third.
  for (size_t i = 0; i < all.size(); ++i)
    if (i != 2) w.user().AddSkinUnlocked(all[i]);
  w.button->gameObject().SetActive(true);
  EXPECT_EQ(w.button->skinList, (std::vector<int>{all[2]}));
  EXPECT_EQ(w.button->skinIndex, all[2]);
  // The remaining skin is at position 0 of skinList but at position 2 of the full list, and the
  // sprites are matched to the full list.
  EXPECT_EQ(w.button->iconSkin.Get()->sprite, w.button->sprites[2]);
  // Once it is owned too the button stays hidden.
  w.user().AddSkinUnlocked(all[2]);
  w.button->Evaluate(0);
  EXPECT_FALSE(w.button->gameObject().activeSelf());
}

TEST(SkinAdsButton, GetSkinAdsUnlocksAfterTheAdvertisementAndHides) {
  ButtonWorld w;
  game::RemoteConfigStore::Instance()->gameConfig.skinAdsRate = 100;
  w.user().LevelPlay.Set(10);
  w.button->gameObject().SetActive(true);  // shown: it draws
  // Remembered before the advertisement, since the offer is drawn at random and each later check
  // is about this skin.
  int offered = w.button->skinIndex;
  ASSERT_GE(offered, 1);
  // Covers the first call only: nothing is unlocked and the button stays, so the offer can be
  // tried again. The second call has no scripted outcome and its advertisement is watched.
  w.ads().Script({engine::AdOutcome::FailedToShow});
  w.button->GetSkinAds();
  w.Run(1);
  EXPECT_FALSE(w.user().CheckSkinUnlock(offered));
  EXPECT_TRUE(w.button->gameObject().activeSelf());

  w.button->GetSkinAds();
  w.Run(1);
  EXPECT_TRUE(w.user().CheckSkinUnlock(offered));
  EXPECT_EQ(w.user().CurrentSkinUsing(), offered);
  EXPECT_FALSE(w.button->gameObject().activeSelf());
  EXPECT_EQ(w.Shots("PlayerYeah"), 1);
  std::string id = std::to_string(offered);
  EXPECT_EQ(
      w.Tracked("skin_tracking"),
      (std::vector<std::string>{"use_skin=" + id, "unlock_skin=" + id, "unlock_skin_home=" + id}));
}
