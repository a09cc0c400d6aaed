// A headless run of the shipped game reaches the first campaign level and records it in the
// analytics file of the player's data folder: started the first time, retried afterwards.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsLog.h"
#include "app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "support/TestSupport.h"

namespace {

app::AppOptions TwelveSecondRun(const testing_support::TempDir& dir) {
  app::AppOptions o;
  o.headless = true;
  o.maxSeconds = 12;
  o.dataDir = dir.path().string();
  o.ads = "instant";
  return o;
}

}  // namespace

TEST(HeadlessLevelTest, FirstCampaignLevelIsStartedThenRetried) {
  testing_support::TempDir dir;
  {
    app::Application game(TwelveSecondRun(dir));
    ASSERT_EQ(game.Run(), 0);
    ASSERT_EQ(game.world().scenes().activeSceneIndex(), 3);
    EXPECT_EQ(LevelEvents(dir.path()), std::vector<std::string>{"lv_start_1"});
    // Retry: the level's scene loads again.
    game.world().scenes().LoadScene(3);
    for (int i = 0; i < 10; ++i) game.world().StepHeadless();
    EXPECT_EQ(LevelEvents(dir.path()), (std::vector<std::string>{"lv_start_1", "lv_retry_1"}));
  }
  // A later launch on the same player data plays the same level again: a retry.
  app::Application again(TwelveSecondRun(dir));
  ASSERT_EQ(again.Run(), 0);
  EXPECT_EQ(LevelEvents(dir.path()),
            (std::vector<std::string>{"lv_start_1", "lv_retry_1", "lv_retry_1"}));
}
