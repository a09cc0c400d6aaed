// Every shipped balloon level passes the level checker: its rooms, doors, checkpoints and
// items are where the game needs them, its solution reaches the helicopter through the real
// input path with no pop, its losing play pops (from the fourth level on) and tapping only the
// rig never wins. All levels run in one process, one game after another, to keep the suite's
// start-up cost once.
#include <gtest/gtest.h>

#include "BalloonCheck.h"
#include "LevelCheck.h"

TEST(BalloonShippedLevelsTest, EveryLevelPassesTheChecker) {
  levelcheck::Options options;
  auto levels = levelcheck::ShippedLevels(levelcheck::BalloonCheck(), options);
  ASSERT_FALSE(levels.empty());
  for (const auto& level : levels) {
    SCOPED_TRACE(level);
    levelcheck::Report report;
    levelcheck::BalloonCheck().checkLevel(level, options, report);
    for (const auto& e : report.errors) ADD_FAILURE() << e;
  }
}

TEST(BalloonShippedLevelsTest, EveryBalloonEntryOfTheCampaignIsShipped) {
  levelcheck::Options options;
  levelcheck::Campaign campaign;
  std::string error;
  ASSERT_TRUE(campaign.Load(options, error)) << error;
  levelcheck::Report report;
  levelcheck::BalloonCheck().checkCampaign(campaign, options, report);
  for (const auto& e : report.errors) ADD_FAILURE() << e;
}
