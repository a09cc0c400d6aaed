// The balloon test levels (Brevik/Level/Level_101 on, outside the campaign) pass the level
// checker: their structure holds, each solution reaches the helicopter through the real input
// path with no pop, each losing play pops, and tapping only the rig never wins.
#include <gtest/gtest.h>

#include "BalloonCheck.h"
#include "LevelCheck.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

TEST(BalloonTestLevelsTest, EveryTestLevelPassesTheChecker) {
  levelcheck::Options options;
  engine::World probe(engine::WorldOptions{testing_support::ShippedData()});
  int checked = 0;
  for (int n = 101; probe.resources().Exists("Brevik/Level/Level_" + std::to_string(n)); ++n) {
    SCOPED_TRACE(n);
    levelcheck::Report report;
    levelcheck::BalloonCheck().checkLevel("Brevik/Level/Level_" + std::to_string(n), options,
                                          report);
    for (const auto& e : report.errors) ADD_FAILURE() << e;
    ++checked;
  }
  EXPECT_GE(checked, 2);
}
