// The reward clock that cannot be wound back, and the one rule of the seven-day reward.
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NetworkTime.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "shell/DailyReward.h"
#include "shell/GameData.h"
#include "shell/RewardClock.h"
#include "shell/ScreensWorld.h"
#include "support/LocalServer.h"
#include "support/TestSupport.h"

using game::RewardClock;
using namespace std::chrono;
using Time = RewardClock::TimePoint;

namespace {

Time Utc(const char* iso) { return *RewardClock::FromIso(iso); }

// A device clock, a steady clock and a settings store the clocks of several runs share.
struct Clocks {
  testing_support::TempDir dir;
  std::unique_ptr<engine::SqliteDatabase> db;
  std::unique_ptr<engine::SettingsStore> store;
  Time device = Utc("2026-07-20T12:00:00Z");
  steady_clock::time_point steady{};
  engine::NetworkTime network{nullptr};

  Clocks() {
    std::string error;
    db = engine::SqliteDatabase::Open(dir.path() / "settings.db", &error);
    store = std::make_unique<engine::SettingsStore>(*db);
    network.SetSystemClock([this] { return device; });
    network.Fetch("");  // no time server: the device clock, reported as loaded
  }
  // A new run of the game: a fresh clock on the same store.
  std::unique_ptr<RewardClock> Run() {
    auto c = std::make_unique<RewardClock>();
    c->SetSteadyClock([this] { return steady; });
    c->Bind(store.get(), &network);
    return c;
  }
};

}  // namespace

TEST(RewardClock, WindingTheClockBackMakesNothingDueAndNoCooldownShorter) {
  struct Case {
    const char* name;
    system_clock::duration back;
    bool restart;
  } cases[] = {
      {"a year, mid-run", hours(24 * 365), false},
      {"a year, after a restart", hours(24 * 365), true},
      {"a day, mid-run", hours(24), false},
      {"a day, after a restart", hours(24), true},
      {"an hour, mid-run", hours(1), false},
      {"an hour, after a restart", hours(1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clocks clocks;
    auto run = clocks.Run();
    const Time claimed = run->Now();  // a claim or a spin, recorded against trusted now
    run->Commit();
    const int claimDay = RewardClock::LocalDayNumber(claimed);

    engine::LogCapture log;
    clocks.device -= c.back;
    clocks.steady += minutes(10);
    if (c.restart) run = clocks.Run();
    Time now = run->Now();
    EXPECT_GE(now, claimed);
    EXPECT_LE(now - claimed, minutes(10)) << "no more time passed than really did";
    EXPECT_EQ(RewardClock::LocalDayNumber(now), claimDay) << "the same day: nothing newly due";
    EXPECT_TRUE(log.Contains("behind the last trusted time"));
    // Read again: the warning is one line, and time runs on with the steady clock.
    clocks.steady += minutes(5);
    Time later = run->Now();
    EXPECT_GE(later, now);
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.text.find("behind") != std::string::npos;
    EXPECT_EQ(warnings, 1);
  }
}

TEST(RewardClock, FollowsTheDeviceForwardAndKeepsTheMarkAcrossRuns) {
  Clocks clocks;
  auto run = clocks.Run();
  EXPECT_EQ(run->Now(), clocks.device);
  clocks.device += hours(30);
  EXPECT_EQ(run->Now(), clocks.device);
  run->Commit();
  EXPECT_EQ(clocks.store->GetString(RewardClock::kMarkKey), RewardClock::ToIso(clocks.device));
  // A restart with the device clock a week behind starts from the mark.
  Time mark = clocks.device;
  clocks.device -= hours(24 * 7);
  EXPECT_EQ(clocks.Run()->Now(), mark);
}

TEST(RewardClock, ARealNetworkAnswerIsTheTruthAndRebasesTheMark) {
  for (const char* answer : {"Fri, 01 Jan 2027 08:00:00 GMT", "Mon, 01 Jun 2026 08:00:00 GMT"}) {
    SCOPED_TRACE(answer);
    Clocks clocks;
    clocks.Run()->Commit();  // a mark from an earlier run at the device's time
    LocalServer server;
    std::string date = answer;
    server.server.Get("/time", [date](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", date);
      res.set_content("", "text/plain");
    });
    server.Start();
    engine::HttpClient http;
    engine::NetworkTime network(&http);
    network.SetSystemClock([&] { return clocks.device; });
    network.Fetch(server.Url("/time"));
    for (int i = 0; i < 1000 && network.fetching(); ++i) {
      http.Deliver();
      std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_FALSE(network.usingFallback());
    RewardClock clock;
    clock.SetSteadyClock([&] { return clocks.steady; });
    clock.Bind(clocks.store.get(), &network);
    Time truth = *engine::NetworkTime::ParseHttpDate(answer);
    EXPECT_EQ(clock.Now(), truth);
    EXPECT_EQ(clocks.store->GetString(RewardClock::kMarkKey), RewardClock::ToIso(truth));
    // The device clock changing mid-run moves nothing; steady time does.
    clocks.device -= hours(48);
    clocks.steady += minutes(3);
    EXPECT_EQ(clock.Now(), truth + minutes(3));
  }
}

TEST(RewardClock, AnUnreadableMarkIsLoggedAndTheClockIsTrusted) {
  for (const char* bad : {"yesterday", "2026-13-01T00:00:00Z", "2026-07-20 12:00:00", ""}) {
    SCOPED_TRACE(bad);
    Clocks clocks;
    clocks.store->SetString(RewardClock::kMarkKey, bad);
    engine::LogCapture log;
    auto run = clocks.Run();
    EXPECT_EQ(run->Now(), clocks.device);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_EQ(clocks.store->GetString(RewardClock::kMarkKey), RewardClock::ToIso(clocks.device));
  }
}

TEST(RewardClock, DayNumbersRunOnAcrossTheYearAndIsoRoundTrips) {
  Time t = Utc("2026-12-31T12:00:00Z");
  EXPECT_EQ(RewardClock::LocalDayNumber(t) + 1, RewardClock::LocalDayNumber(t + hours(24)));
  EXPECT_EQ(RewardClock::LocalDayOfYear(t + hours(24)), 1);
  EXPECT_EQ(RewardClock::ToIso(t), "2026-12-31T12:00:00Z");
  EXPECT_EQ(RewardClock::FromIso("2026-12-31T12:00:00Z"), t);
}

TEST(DailyReward, TheOneRuleOfTheTrack) {
  using game::DailyReward::Due;
  int dec31 = RewardClock::LocalDayNumber(Utc("2026-12-31T12:00:00Z"));
  struct Case {
    int claimed, lastDay, today;
    Due due;
  } cases[] = {
      {0, 0, 0, Due::Offer},              // never claimed
      {0, 500, 500, Due::Offer},          // the first day is always offered
      {3, 500, 500, Due::No},             // claimed today
      {3, 500, 501, Due::Offer},          // a later day
      {6, 500, 499, Due::No},             // a clock behind the claim
      {7, 500, 500, Due::No},             // the track is done, same day
      {7, 500, 501, Due::CountDay},       // done: the new day is only counted
      {9, 500, 520, Due::CountDay},       //
      {2, dec31, dec31 + 1, Due::Offer},  // 31 December, then 1 January
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::DailyReward::Check({c.claimed, c.lastDay, c.today}), c.due)
        << c.claimed << " " << c.lastDay << " " << c.today;
}

TEST(DailyReward, ChecksCountPastTheTrackAndRecordTheDayNumber) {
  ScreensWorld w;
  int today = 20000;
  w.user().todayDayOfYear = [&] { return today; };
  game::GameData& data = *game::GameData::I();
  // A negative stored index reads as nothing claimed.
  data.SetIndexOfDayDaily(-4);
  EXPECT_EQ(game::DailyReward::Read(w.user()).claimed, 0);
  EXPECT_TRUE(game::DailyReward::CheckAndCount(w.user()));
  // A claim of day 3 today: not due again today, due tomorrow.
  game::DailyReward::Record(w.user(), 3);
  EXPECT_EQ(w.settings->GetInt(game::DailyReward::kDayNumberKey), today);
  EXPECT_FALSE(game::DailyReward::CheckAndCount(w.user()));
  ++today;
  EXPECT_TRUE(game::DailyReward::CheckAndCount(w.user()));
  // Past the seventh day a later day counts on without an offer.
  game::DailyReward::Record(w.user(), 7);
  ++today;
  EXPECT_FALSE(game::DailyReward::CheckAndCount(w.user()));
  EXPECT_EQ(data.IndexOfDayDaily(), 8);
  EXPECT_FALSE(game::DailyReward::CheckAndCount(w.user()));
  EXPECT_EQ(data.IndexOfDayDaily(), 8);
}
