// The race's end: at 0 the car speeds off over the finish (won, once); a waypoint does
// nothing; a listed campaign level opens the lottery instead; a crash during the speed-off is
// ignored.
#include <gtest/gtest.h>

#include "RacingFixture.h"

using namespace racing_test;
using engine::KeyCode;

namespace {
// Starts on the road without obstacles and runs the countdown out.
void RaceToTheEnd(RacingWorld& w) {
  w.PlaceAndSettle("RacingFixtures/Empty");
  w.Key(KeyCode::RightArrow);
  w.Run(20.1);
  ASSERT_TRUE(w.car().IsWin());
}
}  // namespace

TEST(ResultTest, SpeedOffOverTheFinishWinsOnce) {
  RacingWorld w;
  game::GameManager::Instance()->coinCollect = 40;
  auto& user = game::UserConfig::Instance();
  int before = user.LevelRacing();
  RaceToTheEnd(w);
  float y = w.car().transform().position().y;
  w.Run(1);
  EXPECT_NEAR(w.car().transform().position().y, y + 4, 0.1f) << "20 units over 5 s";
  w.Run(3);
  ASSERT_TRUE(w.game->finished());
  EXPECT_EQ(w.endGames, 1);
  EXPECT_EQ(user.LevelRacing(), before + 1);
  auto* won = w.analytics->Last("race_com_" + std::to_string(before + 1));
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(std::get<int64_t>(*won->Find("coin_earn")), 40);
  auto* popup = w.Popup("Popups/WinPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->params().Get<bool>(0, true), false)
      << "LevelPlay 3 is not below BestLevelPlay 3";
  EXPECT_EQ(popup->params().Get<bool>(1, false), true);
  EXPECT_TRUE(game::GameManager::Instance()->lastRaceWon) << "kept for the lottery to pass on";
  w.Run(3);
  EXPECT_EQ(w.endGames, 1);
  EXPECT_EQ(user.LevelRacing(), before + 1);
}

TEST(ResultTest, CrashDuringTheSpeedOffIsIgnored) {
  RacingWorld w;
  int before = game::UserConfig::Instance().LevelRacing();
  RaceToTheEnd(w);
  auto& stone = w.StoneOnCar();
  w.Frames(2);
  EXPECT_TRUE(stone.activeSelf());
  EXPECT_EQ(w.car().life, 2);
  w.Run(4);
  EXPECT_EQ(w.endGames, 1);
  EXPECT_EQ(game::UserConfig::Instance().LevelRacing(), before + 1);
  EXPECT_EQ(w.analytics->Count("race_lose_" + std::to_string(before + 1)), 0);
}

TEST(ResultTest, WaypointDoesNothingAndAListedLevelOpensTheLottery) {
  RacingWorld w;
  game::RemoteConfigStore::Instance()->lotteryConfig.LevelShowLottery = {3};
  w.PlaceAndSettle();  // AllObjects: a PlayerMove waypoint 6 above the car
  auto* waypoint = w.placed->transform().Find("Waypoint");
  ASSERT_NE(waypoint, nullptr);
  waypoint->SetPosition(w.car().transform().position());
  w.Frames(3);
  EXPECT_FALSE(w.game->finished());
  EXPECT_EQ(w.endGames, 0);
  w.game->Win();
  EXPECT_NE(w.Popup("Popups/LotteryPopup"), nullptr);
  EXPECT_EQ(w.Popup("Popups/WinPopup"), nullptr);
}
