// The app's platform services: a remote configuration file reaches the shell's groups,
// scheduled reminders are listed by --list-notifications from the player's data, and the
// audio manager of the start-up scene plays the menu music.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/ConsentPrompt.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/ReviewPrompt.h"
#include "engine/render/Renderer.h"
#include "shell/BaseUIMenu.h"
#include "shell/CanvasManager.h"
#include "shell/PlatformPromptPresenter.h"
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
  // Two starts of the game: the start-up scene's reminder replaces the first one's.
  for (int start = 0; start < 2; ++start) {
    app::Application run(o);
    ASSERT_TRUE(run.world().scenes().LoadSceneNow(0).ok());
    for (int i = 0; i < 3; ++i) run.world().StepHeadless();
  }
  o.listNotifications = true;
  app::Application listing(o);
  auto* notifications = listing.world().Get<engine::LocalNotifications>();
  ASSERT_NE(notifications, nullptr);
  ASSERT_EQ(notifications->Scheduled().size(), 1u);
  std::string text = notifications->Describe();
  EXPECT_NE(text.find("[message_channel_id]"), std::string::npos) << text;
  EXPECT_NE(text.find("every 24 h"), std::string::npos) << text;
  EXPECT_EQ(listing.Run(), 0);
  EXPECT_EQ(listing.world().time().frameCount, 0) << "listing runs no frames";
}

// With a player there, the consent question is a popup whose buttons answer it; the answer is
// kept and the start-up goes on. (Headless runs answer it themselves; here the test plays the
// player.) The popup is drawn into tests' temporary folder as consent.png.
TEST(PlatformServices, ConsentPopupAsksAndItsButtonsAnswer) {
  testing_support::TempDir dir;
  app::AppOptions o;
  o.headless = true;
  o.dataDir = (dir.path() / "player").string();
  app::Application application(o);
  auto& world = application.world();
  auto* consent = world.Get<engine::ConsentPrompt>();
  ASSERT_NE(consent, nullptr);
  consent->SetAutoAnswer(false);
  world.AddSystem<game::PlatformPromptPresenter>();
  ASSERT_TRUE(world.scenes().LoadSceneNow(0).ok());
  auto* screens = world.Get<game::CanvasManager>();
  ASSERT_NE(screens, nullptr);
  for (int i = 0; i < 600 && !screens->IsOpen(game::PlatformPromptPresenter::kConsentPopup); ++i)
    world.StepHeadless();
  ASSERT_TRUE(consent->asking());
  ASSERT_TRUE(screens->IsOpen(game::PlatformPromptPresenter::kConsentPopup));
  world.RunFor(0.5);  // past the opening animation
  auto shot = dir.path() / "consent.png";
  if (auto* renderer = world.Get<engine::Renderer>()) {
    renderer->RequestScreenshot(shot.string());
    world.StepHeadless();
    if (const char* keep = std::getenv("TT_KEEP_SCREENSHOTS"))
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / "consent.png",
                                 std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_TRUE(consent->asking()) << "waits for the player";

  auto* popup = screens->Find(game::PlatformPromptPresenter::kConsentPopup);
  engine::Transform* allow = popup->transform().Find("Panel/OkButton");
  ASSERT_NE(allow, nullptr);
  allow->gameObject().GetComponent<engine::Button>()->Press();
  EXPECT_EQ(consent->answer(), true);
  world.RunFor(0.2);
  EXPECT_FALSE(screens->IsOpen(game::PlatformPromptPresenter::kConsentPopup));
  world.RunFor(6);
  EXPECT_EQ(world.scenes().activeSceneIndex(), 3) << "the start-up went on";

  // The review prompt the same way; "Not now" dismisses it.
  auto* review = world.Get<engine::ReviewPrompt>();
  ASSERT_NE(review, nullptr);
  review->SetAutoDismiss(false);
  review->Launch();
  world.RunFor(0.5);
  ASSERT_TRUE(screens->IsOpen(game::PlatformPromptPresenter::kReviewPopup));
  if (auto* renderer = world.Get<engine::Renderer>();
      renderer && std::getenv("TT_KEEP_SCREENSHOTS")) {
    renderer->RequestScreenshot(
        (std::filesystem::path(std::getenv("TT_KEEP_SCREENSHOTS")) / "review.png").string());
    world.StepHeadless();
  }
  engine::Transform* notNow = screens->Find(game::PlatformPromptPresenter::kReviewPopup)
                                  ->transform()
                                  .Find("Panel/NoButton");
  ASSERT_NE(notNow, nullptr);
  notNow->gameObject().GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(review->visible());
  EXPECT_EQ(review->answers(), std::vector<int>{0});
  world.RunFor(0.2);
  EXPECT_FALSE(screens->IsOpen(game::PlatformPromptPresenter::kReviewPopup));
}

// With the simulated network an app-open ad shows over the splash, so the splash skips its own
// extra wait (no "load_step_3"); with instant ads (no app-open service) it does not.
TEST(PlatformServices, SimulatedAdsShowAnAppOpenAdAtTheSplash) {
  for (const char* ads : {"simulate", "instant"}) {
    SCOPED_TRACE(ads);
    testing_support::TempDir dir;
    app::AppOptions o;
    o.headless = true;
    o.maxSeconds = 7;  // past the splash
    o.ads = ads;
    o.dataDir = (dir.path() / "player").string();
    app::Application application(o);
    EXPECT_EQ(application.Run(), 0);
    bool simulate = std::string(ads) == "simulate";
    auto* network = application.world().Get<engine::AdNetwork>();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->shownCount(engine::AdFormat::Interstitial) >= 1, simulate);
    std::ifstream events(dir.path() / "player" / engine::JsonLinesAnalytics::kFileName);
    std::string all((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("load_step_2"), std::string::npos);
    EXPECT_EQ(all.find("load_step_3") == std::string::npos, simulate);
  }
}
