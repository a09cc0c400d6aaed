// The game state of a level: loading and intro flags, the result steps with the progress
// updates in their order, the early-level fade against the result popups, and results that a
// restart cancels.
#include <gtest/gtest.h>

#include "PinPullFixture.h"

using game::UserConfig;
using namespace game::pinpull;

namespace {

// Calls the win, lose and restart steps of the game state directly and reads back its flags and
// the recorded events, popups and screens. SetUp stops right after Load, with the level still
// loading, and each test runs time and starts play only as far as it needs. Progress counters live
// in the UserConfig singleton and the level limits in the world's config, so the tests write both
// before they trigger a win. Timed results are checked just before and just after they are due.
// The level bar test builds its own world, because it needs one with a bar.
struct GameFlowTest : ::testing::Test {
  PinPullWorld w;
  CharacterPinPullBase* hero = nullptr;
  LevelPinPullController* ctrl = nullptr;
  void SetUp() override {
    ctrl = &w.MakeLevel(0, 0, LevelPinPullType::Coin);
    hero = &w.MakeHero(&ctrl->gameObject().transform());
    ctrl->charBase = hero;
    w.Load(*ctrl);
  }
};

}  // namespace

TEST_F(GameFlowTest, LoadingLastsUntilTheCountersAreReadAndTheIntroUntilPlayStarts) {
  // No time has passed since Load, so these are the flags exactly as loading leaves them.
  EXPECT_TRUE(w.game->WaitingSpawnLevel);
  EXPECT_TRUE(w.game->IsIntro);
  EXPECT_FALSE(w.game->IsPlaying);
  EXPECT_FALSE(w.game->CanLoadLevel());
  w.Run(0.2);
  EXPECT_FALSE(w.game->WaitingSpawnLevel);
  EXPECT_TRUE(w.game->CanLoadLevel());
  EXPECT_TRUE(w.game->IsIntro) << "the intro runs until the camera is back";
  // The end of loading is not enough for CanCheck; it stays false through the intro and turns true
  // with play.
  EXPECT_FALSE(w.game->CanCheck());
  w.StartPlay();
  EXPECT_TRUE(w.game->IsPlaying);
  EXPECT_FALSE(w.game->IsIntro);
  EXPECT_TRUE(w.game->CanCheck());
}

TEST_F(GameFlowTest, LoseIsIgnoredDuringTheIntroAndOnlyCountsOnce) {
  w.Run(0.6);
  w.game->Lose();
  EXPECT_FALSE(w.game->IsLose) << "no loss before play begins";
  w.StartPlay();
  w.game->Lose();
  w.game->Lose();
  EXPECT_TRUE(w.game->IsLose);
  // Lose was called three times but left one event: the first call fell into the intro, and the
  // third found the level already lost.
  EXPECT_EQ(w.rec.events, std::vector<std::string>{"lv_lose_1"});
  // The checks after 1.9 s and 2.1 s enclose the two-second delay.
  w.Run(1.9);
  EXPECT_TRUE(w.rec.popups.empty()) << "the lose popup waits 2 s";
  w.Run(0.2);
  EXPECT_EQ(w.rec.popups, std::vector<std::string>{"Popups/LosePopup"});
  EXPECT_FALSE(w.game->CanCheck());
}

TEST_F(GameFlowTest, WinAdvancesTheProgressInItsOrder) {
  auto& user = UserConfig::Instance();
  user.LevelPlay.Set(7);
  user.BestLevelPlay.Set(7);
  // 6 is exactly one below LevelPlay 7, which is the condition for the unlock to rise to 7.
  user.LevelPlayUnlocked.Set(6);
  user.LevelPullThePin.Set(4);
  w.config->gameConfig.mergeLevel = 2;
  // At "EndGame" the pin-pull counter and the unlock have moved, LevelPlay not yet.
  int pinAtEnd = -1, playAtEnd = -1, unlockedAtEnd = -1;
  // The handler copies the counters while DelayShowWin is still running, which is the one way to
  // see the order of its updates; afterwards all of them have moved.
  w.world->Get<engine::EventBus>()->Subscribe("EndGame", [&](const std::any&) {
    pinAtEnd = user.LevelPullThePin();
    playAtEnd = user.LevelPlay();
    unlockedAtEnd = user.LevelPlayUnlocked();
  });
  // Calling this directly skips the delay that WaitWin puts in front, so the results can be
  // checked without running any time.
  w.game->DelayShowWin();
  EXPECT_EQ(pinAtEnd, 5);
  EXPECT_EQ(unlockedAtEnd, 7) << "it was exactly one below LevelPlay";
  EXPECT_EQ(playAtEnd, 7);
  // The event carries the number of the level just won, not the 8 that LevelPlay holds afterwards.
  EXPECT_EQ(w.rec.events, std::vector<std::string>{"lv_com_7"});
  EXPECT_EQ(user.LevelPlay(), 8);
  EXPECT_EQ(user.IsNewLevel(), 0);
  ASSERT_EQ(w.rec.screens, std::vector<std::string>{"Popups/WinPopup"});
  // This must stop the test on failure, since the next lines index both parameters.
  ASSERT_EQ(w.rec.screenParams[0].size(), 2u);
  EXPECT_FALSE(std::any_cast<bool>(w.rec.screenParams[0][0])) << "a new best level";
  EXPECT_FALSE(std::any_cast<bool>(w.rec.screenParams[0][1]));
}

TEST_F(GameFlowTest, UnlockRisesOnlyWhenExactlyOneBelowLevelPlay) {
  auto& user = UserConfig::Instance();
  user.LevelPlay.Set(5);
  // 3 is two below LevelPlay 5, so the unlock stays put while the level itself still rises to 6.
  user.LevelPlayUnlocked.Set(3);
  w.game->DelayShowWin();
  EXPECT_EQ(user.LevelPlayUnlocked(), 3);
  EXPECT_EQ(user.LevelPlay(), 6);
}

// Every win forgets the collected items, on the straight-on path too.
TEST_F(GameFlowTest, MergeLevelDecidesBetweenFadeAndResultScreen) {
  struct Case {
    int levelPlayBefore;
    std::vector<int> lottery;
    std::string screen;  // empty: straight fade into the next level
  };
  // The lottery list is compared with the raised level: after a win at 5 that is 6, so {3, 6}
  // matches and {7} does not.
  const Case cases[] = {
      {5, {}, "Popups/WinPopup"},          // LevelPlay becomes 6 > mergeLevel
      {5, {3, 6}, "Popups/LotteryPopup"},  // 6 is a lottery level
      {5, {7}, "Popups/WinPopup"},
      {4, {}, ""},  // LevelPlay becomes 5 = mergeLevel (last: it starts a scene change)
  };
  auto& user = UserConfig::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelPlayBefore);
    // The rows share one world, so the screens recorded for the previous row must be dropped
    // first.
    w.rec = {};
    user.LevelPlay.Set(c.levelPlayBefore);
    user.SkinProgress.Set(0);
    w.config->gameConfig.mergeLevel = 5;
    w.config->lotteryConfig.LevelShowLottery = c.lottery;
    auto* loader = game::SceneLoadManager::Instance();
    // Cleared so that a true value in the last row can only come from that row's win.
    loader->isLoading = false;
    // Gives the win something to forget; with an empty collection the check below would pass
    // without proving anything.
    user.AddItemCollected(12);
    w.game->DelayShowWin();
    EXPECT_TRUE(user.ItemCollected.empty()) << "the won level's collectibles are forgotten";
    if (c.screen.empty()) {
      EXPECT_TRUE(w.rec.screens.empty());
      // Skin progress moves from 0 to 1 on the direct fade, while the rows with a result screen
      // leave it at 0.
      EXPECT_EQ(user.SkinProgress(), 1);
      EXPECT_TRUE(loader->isLoading) << "fades into the next entry's scene";
    } else {
      EXPECT_EQ(w.rec.screens, std::vector<std::string>{c.screen});
      EXPECT_EQ(user.SkinProgress(), 0);
    }
  }
}

TEST_F(GameFlowTest, ExitSchedulesTheResultAfterHalfASecondOrLongerWithACutScene) {
  for (bool cutScene : {false, true}) {
    SCOPED_TRACE(cutScene);
    w.rec = {};
    // Nothing removes the cut scene again, so the pass without one has to come first.
    if (cutScene) w.level->cutScene = &w.world->CreateGameObject("CutScene");
    // The win of the previous pass raised LevelPlay, so it is put back for each pass.
    UserConfig::Instance().LevelPlay.Set(6);
    w.config->gameConfig.mergeLevel = 2;
    w.game->WaitWin();
    // The result must fall between 0.4 and 0.6 s without a cut scene, and between 2.4 and 2.6 s
    // with one.
    w.Run(cutScene ? 2.4 : 0.4);
    EXPECT_TRUE(w.rec.screens.empty());
    w.Run(0.2);
    EXPECT_EQ(w.rec.screens, std::vector<std::string>{"Popups/WinPopup"});
  }
}

TEST_F(GameFlowTest, RestartCancelsAPendingResult) {
  auto& user = UserConfig::Instance();
  w.Run(0.6);
  w.StartPlay();
  w.game->WaitWin();
  w.Run(0.2);
  w.Load(*ctrl);  // the player restarts before the result shows
  // Long enough for the cancelled result to have shown, as it was due half a second after WaitWin.
  w.Run(1.0);
  // Nothing here sets the counter, so 1 is its starting value; a completed win would have raised
  // it.
  EXPECT_EQ(user.LevelPullThePin(), 1) << "no progress from the cancelled win";
  EXPECT_TRUE(w.rec.screens.empty());

  // The restart put the level back into loading and intro, where Lose is ignored, so both have to
  // be passed again.
  w.Run(0.6);
  w.StartPlay();
  w.game->Lose();
  // Without an accepted loss, the missing popup below would prove nothing.
  ASSERT_TRUE(w.game->IsLose);
  w.Run(1.0);
  w.Load(*ctrl);
  w.Run(3.0);
  EXPECT_TRUE(w.rec.popups.empty()) << "no lose popup after a restart";
  EXPECT_FALSE(w.game->IsLose) << "the reset clears the loss";
}

// The scene's level bar asks the flow whether the level has settled (replay is ignored then)
// and whether a flow runs at all (skip needs one).
TEST(PinPullLevelBar, TheFlowTellsTheBarWhenTheLevelHasSettled) {
  PinPullWorld w({}, true);
  // Stops the test before a missing bar or an unset callback is used.
  ASSERT_TRUE(w.levelBar && w.levelBar->levelSettled && w.levelBar->flowRunning);
  EXPECT_TRUE(w.levelBar->flowRunning());
  struct Case {
    bool waiting, won, lost, settled;
  } cases[] = {{false, false, false, false},
               {true, false, false, true},
               {false, true, false, true},
               {false, false, true, true}};
  // The flags are written directly, one at a time, to show that each of them settles the level
  // without the others.
  for (const Case& c : cases) {
    w.game->WaitingSpawnLevel = c.waiting;
    w.game->IsWin = c.won;
    w.game->IsLose = c.lost;
    EXPECT_EQ(w.levelBar->levelSettled(), c.settled)
        << "waiting " << c.waiting << " won " << c.won << " lost " << c.lost;
  }
  // The callback outlives the flow object, so it must be able to answer false after that object is
  // gone.
  w.game->gameObject().Destroy();
  w.world->StepHeadless();
  EXPECT_FALSE(w.levelBar->flowRunning()) << "no flow left: nothing to skip";
}
