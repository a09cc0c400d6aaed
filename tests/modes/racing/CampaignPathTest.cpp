// A race in the campaign, played through the whole game headless: the start-up opens the
// racing scene for a race due, the race is won with its recorded solution, and the next button
// leads on to the entry itself. A restart with the race still due comes back to the race, and
// a transition into the entry's own scene is handed on to the racing scene; a campaign
// position where only the old two-entries-back look would see a race plays the entry.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelCheck.h"
#include "app/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/racing/GameRacingManager.h"
#include "modes/racing/LevelRacingManager.h"
#include "shell/CanvasManager.h"
#include "shell/GameManager.h"
#include "shell/LoadLevel.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "support/TestSupport.h"
#include "ui/WinPopup.h"

namespace {

struct Progress {
  int levelPlay, levelPlayUnlocked, levelRacing;
};

// A player folder with stored progress and a campaign to play, and the game on it.
// Campaigns name levels we ship: a remote campaign with an entry we lack is refused on arrival.
struct CampaignGame {
  testing_support::TempDir dir;
  std::shared_ptr<engine::MemoryAnalytics> analytics = std::make_shared<engine::MemoryAnalytics>();
  std::unique_ptr<app::Application> app;

  CampaignGame(const std::vector<std::string>& lv, Progress p) {
    nlohmann::json config;
    config["levelConfig"]["Lv"] = lv;
    dir.Write("campaign.json", config.dump());
    Store(p);
  }
  void Store(Progress p) {
    std::filesystem::create_directories(dir.path() / "player");
    std::string error;
    auto db = engine::SqliteDatabase::Open(dir.path() / "player" / "settings.db", &error);
    ASSERT_TRUE(db) << error;
    engine::SettingsStore settings(*db);
    settings.SetInt("IsFirstPlay", 1);
    settings.SetInt("LevelPlay", p.levelPlay);
    settings.SetInt("BestLevelPlay", p.levelPlay);
    settings.SetInt("LevelPlayUnlocked", p.levelPlayUnlocked);
    settings.SetInt("LevelRacing", p.levelRacing);
  }
  void Launch() {
    app.reset();
    app::AppOptions o;
    o.headless = true;
    o.ads = "instant";
    o.dataDir = (dir.path() / "player").string();
    o.remoteConfig = (dir.path() / "campaign.json").string();
    app = std::make_unique<app::Application>(o);
    app->world().Get<engine::AnalyticsService>()->analytics.push_back(analytics);
    ASSERT_EQ(app->Start(), 0);
  }
  engine::World& world() { return app->world(); }
  bool RunUntil(double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += world().options().headlessFrameSeconds) {
      if (done()) return true;
      world().StepHeadless();
    }
    return done();
  }
  std::string Placed() {
    auto* loader = game::LoadLevel::Instance();
    return loader && loader->currentLevel ? loader->currentLevel->name() : "";
  }
  int Scene() { return world().scenes().activeSceneIndex(); }
};

bool RacePlaced() {
  auto* m = game::racing::LevelRacingManager::Instance();
  return m && m->levelSpawn;
}

}  // namespace

TEST(CampaignPathTest, RaceDueAfterAnEscapeEntryIsPlayedThenTheEntry) {
  CampaignGame g({"2-106-0", "3-1-0"}, {2, 1, 1});
  g.Launch();
  ASSERT_TRUE(g.RunUntil(20, RacePlaced));
  EXPECT_EQ(g.Scene(), 5) << "the start-up opens the racing scene for the race due";
  EXPECT_EQ(g.Placed(), "Level_1");
  EXPECT_EQ(g.analytics->Count("race_start_1"), 1);
  EXPECT_EQ(g.analytics->Count("lv_start_2") + g.analytics->Count("lv_retry_2"), 0);

  // Won with the recorded solution, through the real input path.
  auto json = g.world().resources().ReadJson("RacingLevels/Level_1");
  ASSERT_TRUE(json);
  std::string error;
  auto script = engine::ScriptedInput::Parse(json.value()["solution"], "solution", error);
  ASSERT_TRUE(script) << error;
  g.world().Get<engine::Input>()->SetScript(std::move(*script));
  ASSERT_TRUE(g.RunUntil(40, [] {
    auto* r = game::racing::GameRacingManager::Instance();
    return r && r->finished();
  }));
  EXPECT_TRUE(game::GameManager::Instance()->lastRaceWon);
  EXPECT_EQ(game::UserConfig::Instance().LevelRacing(), 2);
  EXPECT_EQ(game::UserConfig::Instance().LevelPlay(), 2);

  // Next: on to the entry itself, pull-the-pin level 1, as a retry of level 2 (the race sent
  // the start).
  auto* popup =
      dynamic_cast<game::WinPopup*>(game::CanvasManager::Instance()->Find("Popups/WinPopup"));
  ASSERT_NE(popup, nullptr);
  popup->PressedNextBtn();
  ASSERT_TRUE(g.RunUntil(5, [&] {
    auto* m = game::pinpull::LevelPinPullManager::Instance();
    return g.Scene() == 3 && m && m->levelSpawn;
  }));
  EXPECT_EQ(g.Placed(), "Level_1");
  EXPECT_EQ(g.analytics->Count("lv_retry_2"), 1);
  EXPECT_EQ(g.analytics->Count("race_start_1") + g.analytics->Count("race_retry_1"), 1);
}

TEST(CampaignPathTest, RestartOrTransitionWithARaceDueComesBackToTheRace) {
  CampaignGame g({"2-106-0", "3-1-0"}, {2, 1, 1});
  g.Launch();
  ASSERT_TRUE(g.RunUntil(20, RacePlaced));
  g.Launch();  // the player quits mid-race and starts again
  ASSERT_TRUE(g.RunUntil(20, RacePlaced));
  EXPECT_EQ(g.Scene(), 5);
  EXPECT_EQ(g.analytics->Count("race_retry_1"), 1);
  // A transition (as after the escape level's win) opens the scene of the entry's mode; its
  // loader sees the race due and hands over to the racing scene without placing anything.
  game::TransitionMenu::Instance()->Fade(game::eTypeTransition::ToIngame, true);
  std::vector<int> scenes;
  ASSERT_TRUE(g.RunUntil(10, [&] {
    if (scenes.empty() || scenes.back() != g.Scene()) scenes.push_back(g.Scene());
    return scenes.size() >= 3 && RacePlaced();
  }));
  EXPECT_EQ(scenes, (std::vector<int>{5, 3, 5}));
  EXPECT_EQ(g.analytics->Count("race_retry_1"), 2) << "one event for the second visit";
  EXPECT_EQ(g.analytics->Count("lv_retry_2") + g.analytics->Count("lv_start_2"), 0);
}

TEST(CampaignPathTest, PositionWhereOnlyALookTwoEntriesBackSeesARacePlaysTheEntry) {
  // The start-up looks at entry LevelPlayUnlocked and two before it and sees a race; the loader
  // looks at the entry before LevelPlay's and sees none.
  CampaignGame g({"2-106-0", "3-1-0", "3-2-0"}, {3, 2, 1});
  g.Launch();
  ASSERT_TRUE(g.RunUntil(20, [] {
    auto* m = game::pinpull::LevelPinPullManager::Instance();
    return m && m->levelSpawn;
  }));
  EXPECT_EQ(g.Scene(), 3);
  EXPECT_EQ(g.Placed(), "Level_2");
  EXPECT_EQ(g.analytics->Count("race_start_1"), 0);
}
