// Analytics through the tracking manager: back ends and their failures, app pause and focus,
// first-open attribution, day cohorts, screen analytics, and secrets kept out of every log.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "FacadeFixture.h"
#include "engine/canvas/Button.h"
#include "engine/core/Debug.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "shell/ScreenAnalytics.h"

using namespace game;
using namespace std::chrono_literals;

TEST(TrackingTest, EveryBackEndGetsTheEventAndAFailureReachesTheCaller) {
  FacadeWorld f;
  f.Start();
  auto failing = std::make_shared<engine::MemoryAnalytics>();
  failing->failWith = "disk full";
  auto after = std::make_shared<engine::MemoryAnalytics>();
  auto& t = *TrackingManager::Instance();
  // Replaces the fixture's own back ends. The failing one comes first, so a loop that stopped at
  // the first error would never reach the second.
  t.Analytics = {failing, after};
  // The value is passed as int64_t because it is read back with std::get<int64_t>, which throws if
  // the variant holds another type.
  auto r = t.TrackEvent("lv_com_3", {{"coin_earn", int64_t{30}}});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("disk full"), std::string::npos);
  ASSERT_EQ(after->Count("lv_com_3"), 1) << "the other back ends still get it";
  EXPECT_EQ(std::get<int64_t>(*after->events[0].Find("coin_earn")), 30);
  EXPECT_TRUE(t.TrackEvent("lv_lose_3").ok == false);
  t.Analytics = {after};
  EXPECT_TRUE(t.TrackEvent("lv_lose_3").ok);

  // Callers that do not look at the result see a broken back end in the log, once.
  t.Analytics = {failing};
  // Capture starts after the failed TrackEvent calls, so only the five Track calls count. Their
  // names differ, so the single line is not a matter of repeated events.
  engine::LogCapture log;
  for (int i = 0; i < 5; ++i) TrackingManager::Track("lv_start_" + std::to_string(i));
  EXPECT_EQ(log.CountErrors(), 1);
}

TEST(TrackingTest, PauseAndFocusAreReported) {
  FacadeWorld f;
  f.Start();
  auto& w = *f.shell.world;
  w.BroadcastApplicationPause(true);
  w.BroadcastApplicationPause(false);
  w.BroadcastApplicationFocus(false);
  w.BroadcastApplicationFocus(true);
  std::vector<std::string> names;
  // Start-up sends events of its own, such as cohort_day, so the list is cut to the app_ names.
  // Four broadcasts leave three of them: one passes without an event.
  for (auto& n : f.analytics->Names())
    if (n.starts_with("app_")) names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"app_left", "app_ignore", "app_back"}));
}

TEST(TrackingTest, FirstOpenIsAttributedOncePerInstall) {
  FacadeWorld f;
  f.Start();
  ASSERT_EQ(f.attribution->events.size(), 1u);
  EXPECT_EQ(f.attribution->events[0].name, "fo7k2m");
  EXPECT_EQ(f.attribution->events[0].channel, engine::AnalyticsChannel::Attribution);
  EXPECT_TRUE(GameData::I()->FirstOpen());
  EXPECT_EQ(f.analytics->Count("fo7k2m"), 0) << "attribution only";
  f.Restart();
  f.Restart();
  EXPECT_EQ(f.attribution->events.size(), 1u) << "later runs of the install send nothing";
}

TEST(TrackingTest, DayCohortsCountWholeDaysWhileTheVersionStays) {
  FacadeWorld f;
  auto now = std::chrono::system_clock::now();
  // Turns a moment into a clock that stands still: each run gets a function that returns its own
  // copy of that moment.
  auto at = [](std::chrono::system_clock::time_point t) { return [t] { return t; }; };
  // Writes each parameter of a cohort_day event as name=value. The recorder keeps its events
  // across restarts, so the list grows over the whole test and an unchanged size means no new
  // event.
  auto cohorts = [&] {
    std::vector<std::string> out;
    for (auto& e : f.analytics->events)
      if (e.name == "cohort_day")
        for (auto& [k, v] : e.params) out.push_back(k + "=" + std::to_string(std::get<int64_t>(v)));
    return out;
  };
  f.Start(FacadeWorld::AllAdsOn(), at(now));
  int version = API::GetVersionNumber();
  EXPECT_EQ(cohorts(), std::vector<std::string>{"d0=" + std::to_string(version)});
  EXPECT_EQ(f.shell.settings->GetInt("StartVersion"), version);
  EXPECT_EQ(f.shell.settings->GetInt("PlayedDay"), 0);
  EXPECT_NE(f.shell.settings->GetString("StartDay", "0"), "0");

  // Twenty hours usually cross midnight, yet nothing is sent: days are counted as full 24-hour
  // spans, not as calendar dates.
  f.Restart(FacadeWorld::AllAdsOn(), at(now + 20h));
  EXPECT_EQ(cohorts().size(), 1u) << "not a whole day yet";
  // 73 hours hold three whole days. The event names the day reached, and days 1 and 2, on which
  // the game was not started, are never sent.
  f.Restart(FacadeWorld::AllAdsOn(), at(now + 3 * 24h + 1h));
  EXPECT_EQ(cohorts().back(), "d3=" + std::to_string(version));
  EXPECT_EQ(f.shell.settings->GetInt("PlayedDay"), 3);
  f.Restart(FacadeWorld::AllAdsOn(), at(now + 3 * 24h + 5h));
  EXPECT_EQ(cohorts().size(), 2u) << "day 3 was already reported";
  f.shell.settings->SetInt("StartVersion", version + 1);  // as after an update
  f.Restart(FacadeWorld::AllAdsOn(), at(now + 9 * 24h));
  EXPECT_EQ(cohorts().size(), 2u) << "a new version stops the cohort events";
  // The matching version is put back, so that only the unreadable date can stop the event.
  f.shell.settings->SetInt("StartVersion", version);
  f.shell.settings->SetString("StartDay", "garbage");
  engine::LogCapture log;
  f.Restart(FacadeWorld::AllAdsOn(), at(now + 10 * 24h));
  EXPECT_EQ(cohorts().size(), 2u);
  EXPECT_TRUE(log.Contains("StartDay")) << "a bad stored date is reported, not trusted";
}

TEST(TrackingTest, ScreenAnalyticsReportsViewsAndPresses) {
  FacadeWorld f;
  f.Start();
  auto& screen = f.shell.world->CreateGameObject("Win").AddComponent<ScreenAnalytics>();
  screen.trackingType = TrackingType::Screen;
  screen.screenID = AnalyticID::ScreenID::WinPopup;
  auto& nextGo = f.shell.world->CreateGameObject("Next");
  auto& press = nextGo.AddComponent<engine::Button>();
  // Its trackingType stays at the default, which reports presses. The tracker finds the Button on
  // its own object; nothing here links the two.
  auto& button = nextGo.AddComponent<ScreenAnalytics>();
  button.screenID = AnalyticID::ScreenID::WinPopup;
  button.buttonID = AnalyticID::ButtonID::SkipLevel;
  f.Step();
  auto* appear = f.analytics->Last("screen_appear");
  ASSERT_TRUE(appear);
  EXPECT_EQ(std::get<std::string>(*appear->Find("screenID")), "WinPopup");
  EXPECT_EQ(f.analytics->Count("screen_follow"), 0) << "a button reports presses only";
  press.Press();             // the button on the same object
  screen.OnButtonPressed();  // a screen tracker ignores presses
  ASSERT_EQ(f.analytics->Count("screen_follow"), 1);
  // Here the screen's name is the parameter's key and the button's name its value, while
  // screen_appear stores the screen under the key screenID.
  EXPECT_EQ(std::get<std::string>(*f.analytics->Last("screen_follow")->Find("WinPopup")),
            "SkipLevel");
}

// The ad network key and the push token identify this install to outside services: they must
// reach those services and appear in no log line and no analytics file.
TEST(TrackingTest, AdKeyAndPushTokenStayOutOfLogsAndAnalytics) {
  const std::string adKey = "CANARY-ADKEY-5f1c0d9e";
  const std::string pushToken = "CANARY-PUSH-77aa31b2";
  testing_support::TempDir out;
  auto filePath = out.path() / "analytics.jsonl";
  // Opened before the world is built and read after it is gone, so lines from start-up and
  // shutdown are checked too.
  engine::LogCapture log;
  {
    FacadeWorld f(FacadeWorld::Simulated(), pushToken);
    f.links().adsAppKey = adKey;
    auto file = std::make_shared<engine::JsonLinesAnalytics>(filePath);
    auto* service = f.shell.world->Get<engine::AnalyticsService>();
    // The same file serves both lists, so attribution events are searched as well.
    service->analytics.push_back(file);
    service->attribution.push_back(file);
    ApiInfor s = FacadeWorld::AllAdsOn();
    s.IsEnableDebug = true;  // as chatty as the facade gets
    auto& api = f.Start(s);
    RemoteConfigStore::Instance()->Apply({{"api_infor", R"({"IsEnableDebug": true})"}});
    f.Step(2);
    f.RunFor(1);
    api.ShowReward([](bool) {}, AnalyticID::RewardPlaceID::Revive);
    api.ShowFull([](bool) {}, AnalyticID::InterPlaceID::NextGame);
    f.RunFor(4);
    // Going offline sends the second reward request down another path, whose log lines are
    // searched too.
    f.online = false;
    api.ShowReward([](bool) {}, AnalyticID::RewardPlaceID::Revive);
    f.shell.world->BroadcastApplicationPause(true);
    // Without these two checks the searches below would also pass if neither secret had ever been
    // used.
    EXPECT_TRUE(f.ads->HasAppKey(adKey)) << "the key reached the network";
    EXPECT_EQ(api.MessagingToken(), pushToken) << "the token reached the facade";
    f.shell.world.reset();
  }
  std::ostringstream logged;
  for (auto& line : log.Lines()) logged << line.text << "\n";
  EXPECT_TRUE(log.Contains("Tag Corvane log")) << "the facade did log";
  EXPECT_EQ(logged.str().find("CANARY"), std::string::npos) << logged.str();
  std::ifstream in(filePath);
  std::stringstream file;
  file << in.rdbuf();
  EXPECT_NE(file.str().find("RewardVideoAd"), std::string::npos) << "events were written";
  EXPECT_EQ(file.str().find("CANARY"), std::string::npos) << file.str();
}
