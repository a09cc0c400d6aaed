// The win and lose popups: what a win pays and how (base reward, the ad multiplier), the skin
// progress bar and its reward, the way on (next, home, key chest, daily reward), the lose
// popup's skip, replay and home, and bad data that must not trap the player.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "shell/EventVariables.h"
#include "shell/PlatformAccess.h"
#include "shell/UserInfoPanel.h"
#include "ui/LosePopup.h"
#include "ui/PlaceholderPopup.h"
#include "ui/ResultFlow.h"
#include "ui/UiWorld.h"
#include "ui/WinPopup.h"

using game::LosePopup;
using game::WinPopup;
using Kind = game::eTypeTransition;

namespace {

// Fixture for both result popups. The inherited constructor lets a test name screens that cannot
// be opened, as the missing-screen test does. Progress, mode and collected coins are set before
// Win() or Lose(), because the popups work out their contents as they open.
struct ResultWorld : UiWorld {
  using UiWorld::UiWorld;
  int reviews = 0;

  WinPopup& Win(bool raceWon = false) {
    world->Get<game::PlatformLinks>()->requestReview = [this](std::function<void(bool)> done) {
      ++reviews;
      done(false);
    };
    auto* p = dynamic_cast<WinPopup*>(stack->Push(WinPopup::kIdentifier, {false, raceWon}));
    EXPECT_NE(p, nullptr);
    return *p;
  }
  LosePopup& Lose() {
    auto* p = dynamic_cast<LosePopup*>(stack->Push(LosePopup::kIdentifier));
    EXPECT_NE(p, nullptr);
    return *p;
  }
  game::RemoteConfigStore& config() { return *game::RemoteConfigStore::Instance(); }
  // The player is on campaign level `levelPlay` (already advanced by the win).
  void At(int levelPlay, int unlocked = -1) {
    // Without a second argument the unlocked level is one below: At(7) stores LevelPlay 7 and
    // unlocked 6, the state right after winning level 6. A given value of 0 or more is stored as
    // it is.
    user().LevelPlay.Set(levelPlay);
    user().LevelPlayUnlocked.Set(unlocked < 0 ? levelPlay - 1 : unlocked);
  }
  // A missing object counts as not shown, and only the object's own flag is read, not those of its
  // parents.
  bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
};

}  // namespace

// The zones are symmetrical and include their outer edge: up to 100 from the centre pays 5, up to
// 250 pays 3, up to 400 pays 2. Beyond 400 the result is 5 again, so 400 gives 2 but 400.5 gives
// 5.
TEST(WinPopup, NeedleZonesPayTwoThreeOrFiveTimes) {
  struct Case {
    float x;
    int multiplier;
  } cases[] = {{0, 5},      {100, 5}, {-100, 5}, {100.5f, 3}, {250, 3}, {-250, 3},
               {250.5f, 2}, {400, 2}, {-400, 2}, {400.5f, 5}, {-700, 5}};
  for (const Case& c : cases) EXPECT_EQ(WinPopup::MultiplierAt(c.x), c.multiplier) << c.x;
}

TEST(WinPopup, EarningsAreTheLevelsCoinsPlusFiftyExceptInARace) {
  for (bool racing : {false, true}) {
    ResultWorld w;
    w.At(6);
    w.gm().currentModeGame = racing ? game::eModeGame::Racing : game::eModeGame::PullThePin;
    w.gm().coinCollect = 30;
    w.gm().diamondCollected = 2;
    auto& win = w.Win(true);
    // With 30 coins collected, a normal level gives 30 + 50 = 80 and a race only the 30. The
    // diamonds get one more in both modes: 2 + 1 = 3.
    int earned = racing ? 30 : 80;
    EXPECT_EQ(win.coinEarn, earned) << racing;
    EXPECT_EQ(win.coinTxt->text, "+" + std::to_string(earned));
    EXPECT_EQ(win.diamondTxt->text, "+3");
    // Opening the popup takes over the collected diamonds and clears the counter, so they cannot
    // be counted into a later win.
    EXPECT_EQ(w.gm().diamondCollected, 0);
    // The needle starts at the left end, in the 2x zone.
    EXPECT_EQ(win.coinEarnAds, earned * 2);
    EXPECT_EQ(win.coinAdsTxt->text, "+" + std::to_string(earned * 2));
  }
}

TEST(WinPopup, DecliningPaysTheBaseRewardOnceAndMovesOn) {
  ResultWorld w;
  w.At(6);
  w.user().Coin.Set(100);
  w.user().Diamond.Set(1);
  w.gm().coinCollect = 20;
  // The daily reward was claimed today: nothing comes between the win and the next level.
  w.user().todayDayOfYear = [] { return 50; };
  game::GameData::I()->SetIndexOfDayDaily(2);
  game::GameData::I()->SetDayClamReward(50);
  auto& win = w.Win();
  EXPECT_FALSE(w.Shown(&win.nothankBtn->gameObject())) << "the way on comes after 3 s";
  w.Run(3.1);
  ASSERT_TRUE(w.Shown(&win.nothankBtn->gameObject()));
  EXPECT_FALSE(w.Shown(win.homeBtn.Get())) << "no home scene, campaign not nearly done";
  win.nothankBtn->Press();
  // No step runs between the two presses, so the first must block the second within its own call
  // and not a frame later.
  win.nothankBtn->Press();  // a double tap pays once
  w.Run(1.5);
  // 100 held + 20 collected + 50 for the win = 170, and 1 + 1 = 2 diamonds. A second payment would
  // show as 240.
  EXPECT_EQ(w.user().Coin(), 170);
  EXPECT_EQ(w.user().Diamond(), 2);
  EXPECT_EQ(w.transition().lastKind, Kind::ToIngame);
  EXPECT_TRUE(w.transition().lastNewLevel);
}

TEST(WinPopup, TheAdPaysTheMultipliedCoinsOnlyWhenWatched) {
  ResultWorld w;
  w.At(6);
  w.user().Coin.Set(0);
  w.gm().coinCollect = 0;
  auto& win = w.Win();
  // Two outcomes for the two presses in the loop; the third press falls back to the default
  // result, a watched ad. After each failure the popup has to stay open and accept another press.
  w.ads().Script({engine::AdOutcome::ClosedEarly, engine::AdOutcome::FailedToShow});
  for (int i = 0; i < 2; ++i) {
    win.PressedCoinAdsBtn();
    w.Run(0.5);
  }
  EXPECT_EQ(w.user().Coin(), 0) << "a failed ad pays nothing";
  EXPECT_TRUE(win.isOpen());
  EXPECT_EQ(w.transition().fadeCount, 0);
  // Read right before the press with no step between, because the needle has moved since the popup
  // opened. The payment must match the amount on offer at the press, whichever zone that was.
  int promised = win.coinEarnAds;
  win.PressedCoinAdsBtn();
  w.Run(1.5);
  EXPECT_EQ(w.user().Coin(), promised);
  EXPECT_EQ(w.user().Diamond(), 0) << "the ad path pays no diamond";
  EXPECT_EQ(w.transition().lastKind, Kind::ToIngame);
}

// Each step is worth 25%: from 1 the label runs from 25% to 50% and 2 is stored. From 3 it reaches
// 4, which opens the reward and sets the counter back to 0. From 5 the label goes on to 150%, but
// the bar stops at 1.
TEST(WinPopup, SkinProgressFillsAQuarterPerWinAndRewardsAtFour) {
  struct Case {
    int before;
    std::string firstLabel, lastLabel;
    float fill;
    int stored;
    bool reward;
  } cases[] = {
      {1, "25%", "50%", 0.5f, 2, false},
      {3, "75%", "100%", 1.0f, 0, true},
      {5, "125%", "150%", 1.0f, 0, true},  // raised past 4 by early levels: still rewarded
  };
  for (const Case& c : cases) {
    ResultWorld w;
    w.At(8);
    w.user().SkinProgress.Set(c.before);
    auto& win = w.Win();
    EXPECT_EQ(win.progressTxt->text, c.firstLabel) << c.before;
    // The raised counter is stored as the popup opens, before the bar has moved; the reset to 0 is
    // seen only after the run.
    EXPECT_EQ(w.user().SkinProgress(), c.before + 1);
    w.Run(2.0);
    EXPECT_EQ(win.progressTxt->text, c.lastLabel) << c.before;
    EXPECT_FLOAT_EQ(win.progressImg->fillAmount(), c.fill) << c.before;
    EXPECT_EQ(w.user().SkinProgress(), c.stored) << c.before;
    EXPECT_EQ(w.IsOpen(WinPopup::kSkinReward), c.reward) << c.before;
    w.Run(1.2);  // the end panel
    // 3.2 s have passed, enough for the normal 3 s reveal. In the reward cases the button must
    // still be hidden, or the player could leave past the open reward.
    EXPECT_EQ(w.Shown(&win.nothankBtn->gameObject()), !c.reward)
        << "the skin reward reveals the decline itself";
    if (c.reward) {
      w.stack->Find(WinPopup::kSkinReward)->Pop();
      EXPECT_TRUE(w.Shown(&win.nothankBtn->gameObject())) << "its stand-in does so when closed";
    }
  }
}

TEST(WinPopup, ThreeKeysSendEveryWayOnToTheKeyChest) {
  enum Way { Next, Home, AdSuccess };
  for (Way way : {Next, Home, AdSuccess}) {
    ResultWorld w;
    w.At(6);
    w.user().Key.Set(3);
    auto& win = w.Win();
    w.Run(3.1);
    if (way == Next) win.nothankBtn->Press();
    // Called directly, because the home button is not on show this early in the campaign.
    if (way == Home) win.PressedHomeBtn();
    if (way == AdSuccess) win.PressedCoinAdsBtn();
    w.Run(0.5);
    EXPECT_TRUE(w.IsOpen(game::ResultFlow::kKeyChest)) << way;
    EXPECT_FALSE(win.isOpen()) << way;
    // No fade may start while the chest is open. The chosen way has to be remembered until it
    // closes, which is why Home ends in ToHome and the other two in ToIngame.
    EXPECT_EQ(w.transition().fadeCount, 0) << way;
    // The key chest's stand-in continues the way the player chose.
    w.stack->Find(game::ResultFlow::kKeyChest)->Pop();
    EXPECT_EQ(w.transition().lastKind, way == Home ? Kind::ToHome : Kind::ToIngame) << way;
  }
}

// Today is day 100 in every row, so a last claim on day 10 makes a new day and one on day 100 does
// not. The rows change one condition at a time: the level, then the claim day, then the number of
// claimed rewards.
TEST(WinPopup, NextShowsTheInterstitialFromTheConfiguredLevelThenMayOfferTheDailyReward) {
  struct Case {
    int levelPlay, claimed, lastClaim;
    bool daily;
  } cases[] = {
      {2, 0, 0, false},    // below levelStartInter (3): no ad, no daily test
      {5, 0, 0, false},    // below level 6: no daily reward
      {6, 0, 0, true},     // never claimed
      {6, 3, 10, true},    // a new day
      {6, 3, 100, false},  // claimed today
      {6, 7, 10, false},   // all seven claimed: a new day is only counted
  };
  for (const Case& c : cases) {
    ResultWorld w;
    w.user().todayDayOfYear = [] { return 100; };
    w.At(c.levelPlay);
    auto& data = *game::GameData::I();
    data.SetIndexOfDayDaily(c.claimed);
    data.SetDayClamReward(c.lastClaim);
    auto& win = w.Win();
    w.Run(3.1);
    // Taken just before the press, so an interstitial shown earlier would not be counted as the
    // one for this press.
    int fullAds = w.ads().shownCount(engine::AdFormat::Interstitial);
    win.nothankBtn->Press();
    w.Run(0.5);
    EXPECT_EQ(w.ads().shownCount(engine::AdFormat::Interstitial) - fullAds,
              c.levelPlay >= 3 ? 1 : 0)
        << c.levelPlay;
    EXPECT_EQ(w.IsOpen(game::ResultFlow::kDailyReward), c.daily) << c.levelPlay << c.claimed;
    if (c.daily) {
      EXPECT_EQ(w.user().IsNewDay, 1);
      EXPECT_EQ(w.transition().fadeCount, 0);
      w.stack->Find(game::ResultFlow::kDailyReward)->Pop();
    }
    // Holds for each row: the next level starts either straight away or once the daily reward has
    // been closed.
    EXPECT_EQ(w.transition().lastKind, Kind::ToIngame);
    // With all seven claimed the popup stays away, but the day is still recorded: the index goes
    // from 7 to 8, the claim day becomes 100 and IsNewDay is set.
    if (c.claimed >= 7 && c.lastClaim < 100) {
      EXPECT_EQ(data.IndexOfDayDaily(), 8);
      EXPECT_EQ(data.DayClamReward(), 100);
      EXPECT_EQ(w.user().IsNewDay, 1);
    }
  }
}

TEST(WinPopup, AsksForAReviewOnlyAfterTheFourthLevel) {
  // LevelPlay has already moved on when the popup opens, so 5 means that level 4 was just won. The
  // values on either side must not ask.
  for (int levelPlay : {4, 5, 6}) {
    ResultWorld w;
    w.At(levelPlay);
    w.Win();
    EXPECT_EQ(w.reviews, levelPlay == 5 ? 1 : 0) << levelPlay;
  }
}

TEST(WinPopup, AtTheEndOfTheCampaignTheDeclineSaysComingSoonAndHomeShows) {
  // The last entry's win has moved LevelPlay past it (117); 400 is a damaged store.
  for (int levelPlay : {117, 400}) {
    ResultWorld w;
    w.At(levelPlay, 3);  // a damaged store: far past the unlocked level
    auto& win = w.Win();
    w.Run(3.1);
    EXPECT_EQ(win.nothankTxt->text, "Coming Soon");
    // The decline is visible but cannot be pressed, so home is the only way out of the popup here.
    EXPECT_FALSE(win.nothankBtn->interactable);
    ASSERT_TRUE(w.Shown(win.homeBtn.Get())) << "the player always has a way on";
    win.homeButton->Press();
    EXPECT_EQ(w.transition().lastKind, Kind::ToHome);
  }
}

// The win before the last entry still leads on to it.
TEST(WinPopup, TheLastEntryIsStillAheadAfterTheOneBeforeIt) {
  ResultWorld w;
  w.user().todayDayOfYear = [] { return 100; };
  game::GameData::I()->SetIndexOfDayDaily(3);  // the daily reward claimed today
  game::GameData::I()->SetDayClamReward(100);
  // The exact border: LevelPlay equal to the maximum still names a level to play, so the decline
  // keeps its normal text and stays usable.
  w.At(game::UserConfig::maxLevelPlay, game::UserConfig::maxLevelPlay - 1);
  auto& win = w.Win();
  w.Run(3.1);
  EXPECT_EQ(win.nothankTxt->text, "No, thanks");
  ASSERT_TRUE(win.nothankBtn->interactable);
  win.nothankBtn->Press();
  w.Run(0.5);
  EXPECT_EQ(w.transition().lastKind, Kind::ToIngame);
}

TEST(WinPopup, AnAreaThatOpensAtThisLevelIsAnnounced) {
  ResultWorld w;
  w.At(9);
  w.user().BestLevelPlay.Set(9);
  // Level 9 is the second entry of the list and the picture path below ends in 2: the area number
  // is the list index plus one.
  w.user().levelUnlockArea = {5, 9, 20};
  auto& win = w.Win();
  w.Run(3.1);
  auto* notice = w.stack->Find(WinPopup::kNotice);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isOpen());
  EXPECT_EQ(notice->params().GetString(0), "UNLOCK NEW AREA");
  EXPECT_EQ(notice->params().GetInt(1), 4);
  EXPECT_EQ(notice->params().GetString(3), "Decor/Area/2");
  (void)win;
}

// A race and a full set of three keys each replace the skip with the continue button, and only the
// keys bring up the user bar. The title object depends on the mode alone.
TEST(LosePopup, OffersSkipOutsideRacingRetryInARaceAndTheChestWithThreeKeys) {
  struct Case {
    game::eModeGame mode;
    int keys;
    bool skip, cont, title, titleSke, bar;
  } cases[] = {
      {game::eModeGame::PullThePin, 0, true, false, true, false, false},
      {game::eModeGame::Racing, 0, false, true, false, true, false},
      {game::eModeGame::PullThePin, 3, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    ResultWorld w;
    w.At(7);
    w.gm().currentModeGame = c.mode;
    w.user().Key.Set(c.keys);
    auto& lose = w.Lose();
    EXPECT_EQ(w.Shown(&lose.skipBtn->gameObject()), c.skip);
    EXPECT_EQ(w.Shown(&lose.continueBtn->gameObject()), c.cont);
    EXPECT_EQ(w.Shown(lose.title.Get()), c.title);
    EXPECT_EQ(w.Shown(lose.titleSke.Get()), c.titleSke);
    EXPECT_EQ(w.IsOpen(game::UserInfoPanel::kIdentifier), c.bar);
    EXPECT_FALSE(w.Shown(&lose.nothankBtn->gameObject()));
    w.Run(3.1);
    // The late decline is for the case that has no continue button; in a race or with three keys
    // the player already has a way on, so it stays hidden after the delay.
    bool endPanel = c.keys < 3 && c.mode != game::eModeGame::Racing;
    EXPECT_EQ(w.Shown(&lose.nothankBtn->gameObject()), endPanel);
  }
}

// A watched ad in a normal level moves LevelPlay from 7 to 8, the pin counter from 4 to 5 and the
// unlocked level from 6 to 7. In a race only LevelRacing moves, from 2 to 3. An ad closed early
// leaves the counters, the items and the screen as they were.
TEST(LosePopup, SkipBehindARewardedAdAdvancesTheCampaignOrTheRace) {
  struct Case {
    game::eModeGame mode;
    bool watched;
    int levelPlay, pin, racing;
  } cases[] = {
      {game::eModeGame::PullThePin, true, 8, 5, 2},
      {game::eModeGame::PullThePin, false, 7, 4, 2},
      {game::eModeGame::Racing, true, 7, 4, 3},  // a race: only its own counter
  };
  for (const Case& c : cases) {
    ResultWorld w;
    w.At(7);
    w.gm().currentModeGame = c.mode;
    w.user().LevelPullThePin.Set(4);
    w.user().LevelRacing.Set(2);
    // Gives the skip something to clear; the item must survive when the ad was not watched.
    w.user().AddItemCollected(3);
    auto& lose = w.Lose();
    if (!c.watched) w.ads().Script({engine::AdOutcome::ClosedEarly});
    lose.PressedSkipBtn();
    w.Run(0.5);
    EXPECT_EQ(w.user().LevelPlay(), c.levelPlay);
    EXPECT_EQ(w.user().LevelPullThePin(), c.pin);
    EXPECT_EQ(w.user().LevelRacing(), c.racing);
    EXPECT_EQ(w.user().LevelPlayUnlocked(), c.watched && c.mode != game::eModeGame::Racing ? 7 : 6);
    EXPECT_EQ(w.user().ItemCollected.empty(), c.watched);
    EXPECT_EQ(w.transition().fadeCount, c.watched ? 1 : 0);
    // The name uses LevelPlay after the skip, so a race, which leaves it at 7, reports lv_com_7
    // while a normal level reports lv_com_8.
    EXPECT_EQ(w.Count("lv_com_" + std::to_string(c.levelPlay)), c.watched ? 1 : 0);
  }
}

TEST(LosePopup, ReplayRestartsTheLevelOrOpensTheKeyChestFirst) {
  for (int keys : {0, 3}) {
    ResultWorld w;
    w.At(7);
    w.user().Key.Set(keys);
    auto& lose = w.Lose();
    w.Run(3.1);
    // Without the chest the retry comes with the end panel; with it, at once.
    (keys >= 3 ? lose.continueBtn : lose.nothankBtn)->Press();
    w.Run(0.5);
    if (keys >= 3) {
      auto* chest = w.stack->Find(game::ResultFlow::kKeyChest);
      ASSERT_NE(chest, nullptr);
      // The flag tells the chest where it was opened from, and closing it must then replay level 7
      // and not move on.
      EXPECT_TRUE(chest->params().GetBool(0)) << "opened from the lose popup";
      chest->Pop();
    }
    EXPECT_EQ(w.transition().lastKind, Kind::ToIngame);
    EXPECT_FALSE(w.transition().lastNewLevel) << "the same level again";
    EXPECT_EQ(w.user().LevelPlay(), 7);
  }
}

TEST(ResultPopups, AMissingScreenIsReportedAndThePlayerMovesOn) {
  // The two names are the screens this world cannot open: the key chest and the skin reward. Three
  // keys and a skin progress of 3 make this win ask for both.
  ResultWorld w({"MainUI/GiftBoxMenu", "Popups/SkinRewardPopup"});
  w.At(9);
  w.user().Key.Set(3);
  w.user().SkinProgress.Set(3);
  // Capturing starts before the popup opens, so a report made at any point of the win is caught.
  engine::LogCapture log;
  auto& win = w.Win();
  w.Run(2.0);
  EXPECT_TRUE(log.Contains("SkinRewardPopup"));
  w.Run(1.2);
  // With no reward screen to reveal the decline, the popup's own 3 s reveal must do it; otherwise
  // the player would be left without a button.
  EXPECT_TRUE(w.Shown(&win.nothankBtn->gameObject())) << "nothing took the decline over";
  win.nothankBtn->Press();
  w.Run(0.5);
  EXPECT_TRUE(log.Contains("GiftBoxMenu"));
  EXPECT_EQ(w.transition().lastKind, Kind::ToIngame) << "on without the key chest";
}

TEST(ResultPopups, CloseWhenTheNextLevelLoads) {
  ResultWorld w;
  w.At(7);
  auto& win = w.Win();
  auto& lose = w.Lose();
  // Both popups are open at once and nobody pops them: each must listen for the event itself and
  // close within the Emit call.
  w.world->Get<engine::EventBus>()->Emit(game::EventVariables::LoadLevel);
  EXPECT_FALSE(win.isOpen());
  EXPECT_FALSE(lose.isOpen());
}

TEST(ResultPopups, TheBackKeyDeclinesRetriesAndClosesStandIns) {
  ResultWorld w;
  auto& input = w.world->AddSystem<engine::Input>();
  // The press and the release get a step each, so every call is seen as a fresh key press and not
  // as a key still held down.
  auto back = [&] {
    input.QueueKey(engine::KeyCode::Escape, true);
    w.Step();
    input.QueueKey(engine::KeyCode::Escape, false);
    w.Step();
  };
  // Level 2 lies below the levels for the interstitial and the daily reward, so the first back
  // press leads straight to the key chest.
  w.At(2);
  w.user().Key.Set(3);
  w.Win();
  w.Run(3.1);
  back();  // the decline: base reward, then the key chest (three keys)
  EXPECT_TRUE(w.IsOpen(game::ResultFlow::kKeyChest));
  back();  // the key chest's stand-in closes and the way on continues
  EXPECT_FALSE(w.IsOpen(game::ResultFlow::kKeyChest));
  EXPECT_EQ(w.transition().lastKind, Kind::ToIngame);
  // Without keys the lose popup takes its plain form, where the late decline is the retry that the
  // back key should trigger.
  w.user().Key.Set(0);
  w.Lose();
  w.Run(3.1);
  // The win above has already faded once, so the retry is measured against this count.
  int fades = w.transition().fadeCount;
  back();
  w.Step(3);
  EXPECT_EQ(w.transition().fadeCount, fades + 1) << "retry";
  EXPECT_FALSE(w.transition().lastNewLevel);
}
