// The race's start and countdown: nothing before the police car settles, the first command
// while the hint shows starts the race and moves the car, the countdown runs 20 .. 0, and a
// level without a hint never starts.
#include <gtest/gtest.h>

#include "RacingFixture.h"
#include "engine/canvas/Text.h"
#include "modes/racing/RacingGameMenu.h"
#include "shell/EventID.h"

using namespace racing_test;
using engine::KeyCode;

TEST(RaceFlowTest, CommandsBeforeTheSettleDoNothingAndTheFirstAfterStartsAndMoves) {
  RacingWorld w;
  w.Place();
  double placed = w.world->time().time;
  // The police drives up for 1.625 s and settles 0.5 s later.
  for (double at : {0.5, 1.5, 2.0}) {
    w.Run(placed + at - w.world->time().time);
    w.Key(KeyCode::RightArrow);
    EXPECT_FALSE(w.level->startGame) << at;
    EXPECT_EQ(w.car().PosIndex(), 0) << at;
  }
  w.Run(0.3);
  ASSERT_TRUE(w.level->disableTutor);
  ASSERT_TRUE(w.level->tutorial->activeSelf()) << "the settled police car shows the hint";
  EXPECT_EQ(w.police().transform().position().y, -12.5f + 6.5f);
  w.Key(KeyCode::LeftArrow);
  EXPECT_TRUE(w.level->startGame);
  EXPECT_FALSE(w.level->tutorial->activeSelf());
  EXPECT_EQ(w.car().PosIndex(), -1) << "the starting command moves the car too";
  EXPECT_TRUE(w.car().speedUp) << "the police fell back";
}

TEST(RaceFlowTest, CountdownShowsTwentyThenOneLessEachSecond) {
  RacingWorld w;
  w.world->Get<game::CanvasManager>();
  auto& menuGo = w.world->CreateGameObject("Menu");
  auto& text = w.world->CreateGameObject("Time", &menuGo.transform()).AddComponent<engine::Text>();
  auto& menu = menuGo.AddComponent<RacingGameMenu>();
  menu.timeCountdownTxt = &text;
  w.PlaceAndSettle();
  EXPECT_EQ(text.text, "20");
  w.Key(KeyCode::RightArrow);
  EXPECT_EQ(text.text, "20");
  std::vector<std::string> seen;
  for (int s = 1; s <= 21; ++s) {
    w.Run(1.0);
    seen.push_back(text.text);
  }
  std::vector<std::string> expected;
  for (int s = 19; s >= 0; --s) expected.push_back(std::to_string(s));
  expected.push_back("0");  // nothing after 0
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(w.car().IsWin()) << "at 0 the car speeds off";
}

TEST(RaceFlowTest, WithoutAHintTheRaceNeverStarts) {
  RacingWorld w;
  w.PlaceAndSettle("RacingFixtures/NoHint");
  ASSERT_TRUE(w.level->disableTutor);
  for (KeyCode k : {KeyCode::RightArrow, KeyCode::LeftArrow}) w.Key(k);
  w.Hold({270, 480}, {400, 480}, 4);
  w.Release({400, 480});
  w.Run(3);
  EXPECT_FALSE(w.level->startGame);
  EXPECT_EQ(w.car().PosIndex(), 0);
  EXPECT_EQ(w.level->GetTimneCountdown(), 20);
}
