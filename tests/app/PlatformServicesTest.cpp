// The app's platform services: a remote configuration file reaches the shell's groups,
// scheduled reminders are listed by --list-notifications from the player's data, and the
// audio manager of the start-up scene plays the menu music.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/LocalNotifications.h"
#include "shell/RemoteConfigStore.h"
#include "support/TestSupport.h"

TEST(PlatformServices, RemoteConfigFileReachesTheShell) {
  testing_support::TempDir dir;
  app::AppOptions o;
  o.headless = true;
  o.maxSeconds = 6;  // past the splash
  o.dataDir = (dir.path() / "player").string();
  o.remoteConfig = dir.Write("remote.json", R"({"gameConfig": {"mergeLevel": 13}})").string();
  app::Application application(o);
  EXPECT_EQ(application.Run(), 0);
  auto* store = game::RemoteConfigStore::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->dataArrived());
  EXPECT_EQ(store->gameConfig.mergeLevel, 13);
  // The splash asked for the menu music.
  auto* audio = application.world().Get<engine::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  EXPECT_GE(audio->CountPlayed("BGMenu"), 1);
}

TEST(PlatformServices, ListNotificationsShowsWhatAnEarlierRunScheduled) {
  testing_support::TempDir dir;
  app::AppOptions o;
  o.headless = true;
  o.dataDir = dir.path().string();
  {
    app::Application first(o);
    engine::LocalNotification n;
    n.title = "I Miss You";
    n.text = "Many gifts are waiting for you";
    n.channel = "message_channel_id";
    n.repeatSeconds = 24 * 3600;
    first.world().Get<engine::LocalNotifications>()->Schedule(n, 720 * 60);
  }
  o.listNotifications = true;
  app::Application listing(o);
  auto* notifications = listing.world().Get<engine::LocalNotifications>();
  ASSERT_NE(notifications, nullptr);
  ASSERT_EQ(notifications->Scheduled().size(), 1u);
  std::string text = notifications->Describe();
  EXPECT_NE(text.find("I Miss You"), std::string::npos) << text;
  EXPECT_NE(text.find("every 24 h"), std::string::npos) << text;
  EXPECT_EQ(listing.Run(), 0);
  EXPECT_EQ(listing.world().time().frameCount, 0) << "listing runs no frames";
}
