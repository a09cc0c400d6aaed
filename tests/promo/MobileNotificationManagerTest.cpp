// The daily reminder: one per start, 12 hours ahead and every 24 hours after, on its channel,
// with phrases drawn independently; the icons; and reminders arriving while the game runs.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "engine/core/Debug.h"
#include "promo/MobileNotificationManager.h"

using game::promo::MobileNotificationManager;
using game::promo::NotificationIconType;

namespace {
// Adds a new manager to the same world, which is how a test plays another start of the game. The
// icon type has to be set before the step, since the reminder scheduled during that step already
// uses it.
MobileNotificationManager& Start(PromoWorld& w, NotificationIconType icon) {
  auto& go = w.world->CreateGameObject("MobileNotificationManager");
  auto& m = go.AddComponent<MobileNotificationManager>();
  m.iconType = icon;
  w.Step();
  return m;
}
bool IsPhrase(const std::string& s) {
  auto p = MobileNotificationManager::Phrases();
  return std::find(p.begin(), p.end(), s) != p.end();
}
}  // namespace

// The second start must replace the first one's reminder and not add to it, and the channel must
// stay single too. The times are in seconds: 12 * 3600 = 43,200 to the first reminder and 24 *
// 3600 = 86,400 between repeats.
TEST(MobileNotificationManagerTest, EachStartLeavesExactlyOneDailyReminder) {
  PromoWorld w;
  Start(w, NotificationIconType::LargeIcon);
  Start(w, NotificationIconType::LargeIcon);  // the game started again
  auto scheduled = w.notifications->Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  const auto& n = scheduled.front();
  EXPECT_EQ(n.fireAt, w.now + 43'200);
  EXPECT_EQ(n.repeatSeconds, 86'400);
  EXPECT_EQ(n.channel, "message_channel_id");
  EXPECT_EQ(n.accentColor, "#00ff00");
  EXPECT_TRUE(IsPhrase(n.title)) << n.title;
  EXPECT_TRUE(IsPhrase(n.text)) << n.text;
  ASSERT_EQ(w.notifications->channels().size(), 1u);
  const auto& c = w.notifications->channels().front();
  EXPECT_EQ(c.id, "message_channel_id");
  EXPECT_EQ(c.name, "messagechannel name");
  EXPECT_EQ(c.importance, 3);
  EXPECT_EQ(c.description, "Generic notifications");
}

TEST(MobileNotificationManagerTest, TitleAndTextAreDrawnIndependently) {
  std::set<std::pair<std::string, std::string>> seen;
  PromoWorld w;
  // A fixed seed makes the forty draws the same on each run, so the test cannot fail by chance.
  w.world->random().Seed(7);
  for (int start = 0; start < 40; ++start) {
    Start(w, NotificationIconType::LargeIcon);
    ASSERT_EQ(w.notifications->Scheduled().size(), 1u);
    auto n = w.notifications->Scheduled().front();
    seen.insert({n.title, n.text});
  }
  // Both kinds of pair are needed to show independence. One draw used for title and text would
  // never give a different pair, and a text drawn from the remaining phrases would never give an
  // equal one.
  bool same = std::any_of(seen.begin(), seen.end(), [](auto& p) { return p.first == p.second; });
  bool different =
      std::any_of(seen.begin(), seen.end(), [](auto& p) { return p.first != p.second; });
  EXPECT_TRUE(same) << "the same phrase may be both";
  EXPECT_TRUE(different);
  EXPECT_GT(seen.size(), 6u);
}

TEST(MobileNotificationManagerTest, IconsFollowTheIconTypeAndASingleReminderFiresOnce) {
  struct Case {
    NotificationIconType type;
    const char* icon;
  } cases[] = {{NotificationIconType::SmallIcon, "icon_0"},
               {NotificationIconType::LargeIcon, "icon_1"}};
  for (const Case& c : cases) {
    PromoWorld w;
    Start(w, c.type);
    EXPECT_EQ(w.notifications->Scheduled().front().icon, c.icon);
  }
  PromoWorld w;
  auto& m = Start(w, NotificationIconType::SmallIcon);
  // Removes the daily reminder, so that front() below can only be the one pushed by hand.
  w.notifications->CancelAll();
  // The last argument counts minutes: 5 * 60 gives the 300 seconds expected below. The icon is
  // icon_1 although this manager is set to the small icon.
  m.PushNotification("You Have A Gift", "I Miss You", 5);
  auto once = w.notifications->Scheduled();
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once.front().icon, "icon_1");
  EXPECT_EQ(once.front().fireAt, w.now + 300);
  EXPECT_EQ(once.front().repeatSeconds, 0);
  engine::LogCapture log;
  // One second past the due time delivers the reminder. The further day would bring a second
  // arrival if it repeated, so one logged line and an empty schedule prove that it does not.
  w.now += 301;
  w.Step();
  w.now += 86'400;
  w.Step();
  int arrived = 0;
  for (auto& line : log.Lines()) arrived += line.text.starts_with("Reminder arrived") ? 1 : 0;
  EXPECT_EQ(arrived, 1);
  EXPECT_TRUE(w.notifications->Scheduled().empty());
}

TEST(MobileNotificationManagerTest, AReminderArrivingDuringPlayIsLoggedWithItsDetails) {
  PromoWorld w;
  Start(w, NotificationIconType::LargeIcon);
  // A copy, because the delivery below moves the scheduled reminder on to its next day, while the
  // log has to be compared with the old details.
  auto n = w.notifications->Scheduled().front();
  engine::LogCapture log;
  // Lands exactly on the fire time, so a reminder is due as soon as the clock equals it, not only
  // after. The next one is then 43,200 + 86,400 = 129,600 seconds after the start.
  w.now += 43'200;
  w.Step();
  EXPECT_TRUE(log.Contains("Reminder arrived: id " + std::to_string(n.id) + ", title \"" + n.title +
                           "\", text \"" + n.text + "\", channel message_channel_id"));
  ASSERT_EQ(w.notifications->Scheduled().size(), 1u) << "the daily one stays";
  EXPECT_EQ(w.notifications->Scheduled().front().fireAt, n.fireAt + 86'400);
}
