// Every shipped racing level passes the level checker: structure, a crash-free path, its
// solution wins through the real input path, its losing play and three idle plays are caught.
#include <gtest/gtest.h>

#include "LevelCheck.h"
#include "RacingCheck.h"

TEST(ShippedRacingLevelsTest, EveryLevelPassesTheChecker) {
  levelcheck::Options options;
  auto levels = levelcheck::ShippedLevels(levelcheck::RacingCheck(), options);
  ASSERT_EQ(levels.size(), 4u) << "one race per background run of the campaign";
  for (const auto& level : levels) {
    levelcheck::Report report;
    levelcheck::RacingCheck().checkLevel(level, options, report);
    for (const auto& e : report.errors) ADD_FAILURE() << e;
  }
}

TEST(ShippedRacingLevelsTest, IdleRaceIsCaughtWithOneResult) {
  levelcheck::Options options;
  levelcheck::RaceOutcome idle = levelcheck::PlayRace(options, 1, "2.4 swipe left\n");
  EXPECT_TRUE(idle.finished);
  EXPECT_FALSE(idle.won) << "idle in the left lane is caught";
  EXPECT_EQ(idle.levelRacingDelta, 1);
  EXPECT_EQ(idle.endGames, 1);
}
