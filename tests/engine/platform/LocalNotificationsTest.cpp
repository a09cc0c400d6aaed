// Local reminders: kept in the settings store across restarts, fired in order while the game
// runs (repeating ones move to their next time), cancelled all at once.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "support/TestSupport.h"

using engine::LocalNotification;
using engine::LocalNotifications;

namespace {
// Runs reminders over a real settings database with a clock that the test moves by hand. Make
// creates a LocalNotifications on the current store, and Reopen closes and reopens the database to
// stand in for a restart, so only what was written to the store carries over. The clock callback
// reads `now` in seconds, and raising it makes reminders due at the next PollInput. Reopen
// replaces the store, so an object from Make must not be used after it.
struct LocalNotificationsTest : ::testing::Test {
  testing_support::TempDir dir;
  std::unique_ptr<engine::SqliteDatabase> db;
  std::unique_ptr<engine::SettingsStore> settings;
  int64_t now = 1'700'000'000;

  void Reopen() {
    // The store was built on the database, so it has to go first.
    settings.reset();
    db.reset();
    std::string error;
    db = engine::SqliteDatabase::Open(dir.path() / "settings.db", &error);
    ASSERT_TRUE(db) << error;
    settings = std::make_unique<engine::SettingsStore>(*db);
  }
  void SetUp() override { Reopen(); }
  LocalNotifications Make() {
    return LocalNotifications(settings.get(), [this] { return now; });
  }
  static LocalNotification Reminder(std::string title, int64_t repeat = 0) {
    LocalNotification n;
    n.title = std::move(title);
    n.text = "Continue with the adventures ...";
    n.channel = "message_channel_id";
    n.repeatSeconds = repeat;
    return n;
  }
};
}  // namespace

TEST_F(LocalNotificationsTest, ScheduledRemindersSurviveARestart) {
  {
    auto n = Make();
    // Due in 12 hours and scheduled before the one due in a minute, so the order checked below
    // must come from sorting by time.
    n.Schedule(Reminder("I Miss You", 24 * 3600), 720 * 60);
    n.Schedule(Reminder("You Have A Gift"), 60);
  }
  Reopen();
  auto n = Make();
  auto list = n.Scheduled();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].title, "You Have A Gift");  // soonest first
  EXPECT_EQ(list[0].fireAt, now + 60);
  EXPECT_EQ(list[1].title, "I Miss You");
  EXPECT_EQ(list[1].fireAt, now + 720 * 60);
  EXPECT_EQ(list[1].repeatSeconds, 24 * 3600);
  EXPECT_NE(n.Describe().find("every 24 h"), std::string::npos) << n.Describe();
  // New ids never reuse a stored one.
  EXPECT_GT(n.Schedule(Reminder("Many gifts are waiting for you"), 5), list[1].id);
}

TEST_F(LocalNotificationsTest, CancellingAllBeforeSchedulingLeavesOneReminder) {
  for (int start = 0; start < 2; ++start) {
    Reopen();
    auto n = Make();
    // The list outlives each start, so without this call the second round would leave two
    // reminders.
    n.CancelAll();
    n.Schedule(Reminder("I Miss You", 24 * 3600), 720 * 60);
  }
  Reopen();
  EXPECT_EQ(Make().Scheduled().size(), 1u);
}

TEST_F(LocalNotificationsTest, DueRemindersFireAndRepeatingOnesMoveOn) {
  engine::World world;
  auto n = Make();
  std::vector<std::string> received;
  n.onReceived = [&](const LocalNotification& r) { received.push_back(r.title); };
  n.Schedule(Reminder("once"), 10);
  n.Schedule(Reminder("daily", 24 * 3600), 20);
  n.PollInput(world);
  EXPECT_TRUE(received.empty());
  // The daily reminder was due at 20 s and once on each of the next three days, four times in all,
  // yet it must be reported only once.
  now += 3 * 24 * 3600 + 30;  // closed for three days: each fires once
  n.PollInput(world);
  EXPECT_EQ(received, (std::vector<std::string>{"once", "daily"}));
  ASSERT_EQ(n.Scheduled().size(), 1u);
  // The next time lies ahead but no more than a day away: missed repeats are skipped, and the
  // coming one is kept.
  EXPECT_GT(n.Scheduled()[0].fireAt, now);
  EXPECT_LE(n.Scheduled()[0].fireAt, now + 24 * 3600);
}

TEST_F(LocalNotificationsTest, DamagedStoredListIsDroppedNotFatal) {
  // One usable entry, one whose id is text, and a bare number. The bad entries are dropped one by
  // one and the good one stays.
  settings->SetString(LocalNotifications::kSettingsKey,
                      R"([{"id": 3, "fireAt": 5, "title": "ok"}, {"id": "x"}, 7])");
  EXPECT_EQ(Make().Scheduled().size(), 1u);
  // Text that cannot be parsed at all gives an empty list.
  settings->SetString(LocalNotifications::kSettingsKey, "not json");
  EXPECT_TRUE(Make().Scheduled().empty());
}
