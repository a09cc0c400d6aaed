#pragma once
// The ads and analytics facade in a small world: the shell's platform links on a real settings
// database, a simulated ad network, an in-memory analytics recorder and the push service, with
// the tracking manager, the saved record, the remote configuration holder and API on one object.

#include <memory>

#include "ShellFixture.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MessagingService.h"
#include "shell/API.h"
#include "shell/TrackingManager.h"

struct FacadeWorld {
  ShellWorld shell;
  engine::AdNetwork* ads = nullptr;
  std::shared_ptr<engine::MemoryAnalytics> analytics = std::make_shared<engine::MemoryAnalytics>();
  std::shared_ptr<engine::MemoryAnalytics> attribution =
      std::make_shared<engine::MemoryAnalytics>();
  bool online = true;

  explicit FacadeWorld(engine::AdNetworkOptions adOptions = Instant(), std::string pushToken = {}) {
    auto& w = *shell.world;
    ads = &w.AddSystem<engine::AdNetwork>(adOptions);
    ads->online = [this] { return online; };
    auto& service = w.AddSystem<engine::AnalyticsService>();
    service.analytics.push_back(analytics);
    service.attribution.push_back(attribution);
    w.AddSystem<engine::MessagingService>(pushToken);
    links().internetReachable = [this] { return online; };
  }

  static engine::AdNetworkOptions Instant() {
    engine::AdNetworkOptions o;
    o.mode = engine::AdNetworkMode::Instant;
    o.autoPlay = true;
    return o;
  }
  static engine::AdNetworkOptions Simulated() {
    engine::AdNetworkOptions o;
    o.mode = engine::AdNetworkMode::Simulate;
    o.autoPlay = true;
    o.fillRate = 1;
    o.loadSeconds = 0.5;
    o.rewardedSeconds = 2;
    o.interstitialCloseAfter = 1;
    return o;
  }
  static game::ApiInfor AllAdsOn() {
    game::ApiInfor s;
    s.IsUseBanner = s.IsUseInterstitial = s.IsUseReward = true;
    return s;
  }

  game::PlatformLinks& links() { return *shell.world->Get<game::PlatformLinks>(); }

  // The shell objects, then the frames in which they start.
  game::API& Start(game::ApiInfor settings = AllAdsOn(),
                   std::function<std::chrono::system_clock::time_point()> clock = {}) {
    auto& go = shell.world->CreateGameObject("Shell");
    go.AddComponent<game::TrackingManager>();
    go.AddComponent<game::RemoteConfigStore>();
    go.AddComponent<game::GameData>();
    auto& api = go.AddComponent<game::API>();
    api.androidInfor = settings;
    if (clock) api.clock = std::move(clock);
    Step(2);  // Start, then the routines that wait for the tracking manager
    return api;
  }
  // The next run of the same install: the shell objects go and come back on the same stores.
  game::API& Restart(game::ApiInfor settings = AllAdsOn(),
                     std::function<std::chrono::system_clock::time_point()> clock = {}) {
    if (auto* go = shell.world->Find("Shell")) go->Destroy();
    Step();
    return Start(settings, std::move(clock));
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) shell.world->StepHeadless();
  }
  void RunFor(double seconds) { shell.world->RunFor(seconds); }
};
