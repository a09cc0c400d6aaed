// Every service the program installs into its world, in the order the frame loop needs them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "app/Application.h"
#include "app/PhysicsDebugOverlay.h"
#include "decor/DecorComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Threads.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/kit/ColliderPointer.h"
#include "engine/kit/KitComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/ConsentPrompt.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/MessagingService.h"
#include "engine/platform/NetworkTime.h"
#include "engine/platform/PackageRegistry.h"
#include "engine/platform/PlatformComponents.h"
#include "engine/platform/PlayerStore.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/ReviewPrompt.h"
#include "engine/platform/SaveGameManager.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "modes/balloon/BalloonMode.h"
#include "modes/escape/EscapeMode.h"
#include "modes/pinpull/PinPullMode.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/racing/RacingMode.h"
#include "promo/PromoComponents.h"
#include "shell/CanvasManager.h"
#include "shell/EventID.h"
#include "shell/PlatformAccess.h"
#include "shell/PlatformPromptPresenter.h"
#include "shell/ShellComponents.h"
#include "shell/ShellPlatformComponents.h"
#include "shell/ToastMgr.h"
#include "skins/SkinsComponents.h"
#include "ui/IngameMenu.h"
#include "ui/ItemCollected.h"
#include "ui/UiComponents.h"

namespace app {

namespace {

// Owns the player's settings database and the services on it for the life of the world.
// The player's progress store, and the word on screen about it: what was wrong at open (it
// cannot save, or something was lost or set aside), and the first write that fails later (a
// disk filled during play, which would otherwise lose a win without a sign). The log has the
// details of both already.
struct PlayerStorage : engine::Subsystem {
  static constexpr float kNoticeSeconds = 6;
  static constexpr const char* kCannotSave = "Progress can't be saved right now";
  std::unique_ptr<engine::PlayerStore> store;
  bool toldOpen = false, toldWrite = false;

  void PollInput(engine::World&) override {
    if (!store || !game::CanvasManager::Instance()) return;
    if (!toldOpen) {
      toldOpen = true;
      if (!store->notice().empty()) game::ToastMgr::Show(store->notice(), nullptr, kNoticeSeconds);
    }
    if (!toldWrite && store->mode() == engine::PlayerStore::Mode::Writable &&
        !store->settings().healthy()) {
      toldWrite = true;
      game::ToastMgr::Show(kCannotSave, nullptr, kNoticeSeconds);
    }
  }
};

// The player's data folder: --data-dir, or the platform's per-user folder for the game.
std::filesystem::path PlayerDataFolder(const AppOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  if (char* pref = SDL_GetPrefPath("Tumbletown", "Tumbletown")) {
    std::filesystem::path p = pref;
    SDL_free(pref);
    return p;
  }
  return std::filesystem::current_path() / "userdata";
}

void InstallPlayerStorage(engine::World& world, const AppOptions& options,
                          const std::filesystem::path& folder) {
  auto& storage = world.AddSystem<PlayerStorage>();
  engine::PlayerStore::Options store;
  if (options.level.empty()) {
    store.folder = folder;
  } else {
    // Playing one level directly must not touch the player's real progress.
    engine::Debug::Log("Playing level " + options.level + " on a progress store that is not kept");
  }
  storage.store = engine::PlayerStore::Open(store);

  auto& links = world.AddSystem<game::PlatformLinks>();
  links.settings = &storage.store->settings();
  links.saves = &storage.store->saves();
  bool offline = options.offline;
  links.internetReachable = [offline] { return !offline; };
  // The ad network's key is the player's setting, not part of the program.
  if (const char* key = std::getenv("TUMBLETOWN_ADS_APP_KEY")) links.adsAppKey = key;
}

// The app-open ad service: as the game opens, the network's first interstitial is shown over
// the splash when it loads within the splash's first seconds (the splash then skips its own
// wait and the more-games offer).
struct AppOpenAd : engine::Subsystem {
  explicit AppOpenAd(engine::AdNetwork& n) : network(n) {}
  engine::AdNetwork& network;
  static constexpr double kDeadlineSeconds = 3.0;
  bool shown = false, done = false;
  void PollInput(engine::World& world) override {
    if (done) return;
    if (world.time().unscaledTime > kDeadlineSeconds) {
      done = true;
    } else if (network.initialized() && network.IsInterstitialReady() && !network.fullScreen()) {
      network.ShowInterstitial("AppOpen", [](bool) {});
      shown = done = true;
    }
  }
};

// The simulated ad network (--ads, --offline), analytics into the data folder (and an optional
// collector) and push messaging.
void InstallAdsAndAnalytics(engine::World& world, const AppOptions& options,
                            const std::filesystem::path& folder) {
  engine::AdNetworkOptions ads;
  ads.mode = engine::ParseAdNetworkMode(options.ads).value_or(engine::AdNetworkMode::Simulate);
  ads.autoPlay = options.headless;  // no player to close an ad: each plays to its scripted end
  ads.seed = options.seed;
  auto& network = world.AddSystem<engine::AdNetwork>(ads);
  bool offline = options.offline;
  network.online = [offline] { return !offline; };
  // A simulated network shows an app-open ad at the splash; not when one level is played.
  if (ads.mode == engine::AdNetworkMode::Simulate && options.level.empty()) {
    auto& appOpen = world.AddSystem<AppOpenAd>(network);
    world.Get<game::PlatformLinks>()->appOpenAdShown = [&appOpen] { return appOpen.shown; };
  }
  if (auto outcomes = engine::ParseAdOutcomes(options.adOutcomes);
      outcomes && !options.adOutcomes.empty())
    network.Script(std::move(*outcomes));

  engine::AnalyticsOptions analytics;
  analytics.dataDir = folder;
  analytics.collectorUrl = options.analyticsUrl;
  engine::AnalyticsService::Install(world, analytics);
  world.AddSystem<engine::MessagingService>();
}

// HTTP and the remote configuration: shipped defaults, then the --remote-config answer.
void InstallNetwork(engine::World& world, const AppOptions& options) {
  auto& http = world.AddSystem<engine::HttpClient>();
  http.SetOffline(options.offline);
  auto& config = world.AddSystem<engine::RemoteConfigService>(&http);
  auto defaults = world.resources().ReadJson("config/remote_defaults");
  if (defaults)
    config.AddDefaults(defaults.value());
  else
    engine::Debug::LogError("Remote config defaults: " + defaults.error().Describe());
  if (!options.remoteConfig.empty()) config.Fetch(options.remoteConfig);
}

// The small device services: review and consent prompts, installed apps, local reminders and
// network time. Headless runs have no player: the prompts answer by themselves (not now, not
// allowed); windowed runs show them as popups (PlatformPromptPresenter).
void InstallDeviceServices(engine::World& world, const std::filesystem::path& folder,
                           bool headless) {
  auto& links = *world.Get<game::PlatformLinks>();
  engine::SettingsStore* settings = &world.Get<PlayerStorage>()->store->settings();
  auto& review = world.AddSystem<engine::ReviewPrompt>(headless);
  links.requestReview = [&review](std::function<void(bool)> done) {
    review.Request(std::move(done));
  };
  links.launchReview = [&review] { review.Launch(); };
  auto& consent = world.AddSystem<engine::ConsentPrompt>(settings, headless);
  links.consentThen = [&consent](std::function<void()> done) { consent.AskThen(std::move(done)); };
  auto& packages = world.AddSystem<engine::PackageRegistry>(folder);
  links.isAppInstalled = [&packages](const std::string& name) {
    return packages.IsInstalled(name);
  };
  world.AddSystem<engine::LocalNotifications>(settings);
  auto& time = world.AddSystem<engine::NetworkTime>(world.Get<engine::HttpClient>());
  auto* config = world.Get<engine::RemoteConfigService>();
  time.Fetch(config ? config->GetString("network_time_url") : std::string());
}

// Every skeleton the game has, read on a worker from the first frame on, the hero's first (a
// third of a megabyte of JSON, in every mode's first level): the first level scene then shows
// them without parsing.
void ReadSkeletonsAhead(const std::filesystem::path& dataRoot) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dataRoot / "skeletons", ec))
    if (entry.path().extension() == ".json")
      paths.push_back("skeletons/" + entry.path().stem().string());
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return std::pair(a != "skeletons/Hero", a) < std::pair(b != "skeletons/Hero", b);
  });
  engine::SkeletonData::ReadAhead(dataRoot, std::move(paths));
}

}  // namespace

void InstallServices(engine::World& world, const AppOptions& options) {
  if (options.readAhead) ReadSkeletonsAhead(world.options().dataRoot);
  // Input first: its PollInput opens every frame. The renderer draws the window, or an
  // offscreen surface in headless runs (drawn only when a screenshot is due, to stay fast).
  auto& input = world.AddSystem<engine::Input>();
  engine::RendererOptions ro;
  ro.width = options.width;
  ro.height = options.height;
  ro.window = !options.headless;
  ro.fullscreen = options.fullscreen;
  auto& renderer = world.AddSystem<engine::Renderer>(ro, world.options().dataRoot.string());
  renderer.SetDrawOnlyForCaptures(options.headless);
  renderer.debugDraw().enabled = options.debugPhysics;
  engine::RegisterRenderComponents(world.registry());
  engine::TweenService::Of(world);
  engine::AnimationService::Of(world);
  engine::RegisterAnimComponents(world.registry());
  engine::RegisterPhysicsComponents(world.registry());
  engine::RegisterKitComponents(world.registry());
  auto& physics = world.AddSystem<engine::PhysicsWorld>(world);
  physics.SetDebugDraw(options.debugPhysics);
  world.AddSystem<PhysicsDebugOverlay>(physics, renderer, input);
  input.SetScreenSize(renderer.width(), renderer.height());
  input.SetScreenToWorldHook([&world](engine::Vec2 screen) {
    engine::Camera* camera = engine::Camera::Main(world);
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
  });
  input.SetResizeHook([&renderer, &input](int w, int h) {
    renderer.OnResize(w, h);
    input.SetScreenSize(renderer.width(), renderer.height());
  });
  // The canvas after input, so its PollInput sees this frame's pointer events.
  auto& canvas = world.AddSystem<engine::CanvasSystem>(&renderer);
  // The device's safe area (--safe-area): the canvas lays out inside it, cameras fit into it.
  canvas.SetSafeAreaInsets(0, float(options.safeBottom), 0, float(options.safeTop));
  // Presses on level objects' colliders, after the canvas so a press over the UI is known.
  engine::ColliderPointer::Of(world);
  engine::RegisterCanvasComponents(world.registry());
  engine::RegisterPlatformComponents(world.registry());
  std::filesystem::path folder = PlayerDataFolder(options);
  InstallPlayerStorage(world, options, folder);
  InstallAdsAndAnalytics(world, options, folder);
  world.Get<game::PlatformLinks>()->pointerOverUI = [&input] { return input.IsPointerOverUI(); };
  InstallNetwork(world, options);
  InstallDeviceServices(world, folder, options.headless);
  engine::AudioOptions audioOptions;
  audioOptions.headless = options.headless;
  audioOptions.synthesiseAhead = !options.headless && engine::WorkerThreadsAvailable();
  audioOptions.openDevice = options.audioDevice;
  audioOptions.heard = !options.headless;  // SDL's dummy driver plays to nobody
  auto& audio = engine::InstallAudio(world, std::move(audioOptions));
  engine::RegisterAudioComponents(world.registry());
  // Losing focus silences the game in the same frame; the channels resume where they were.
  input.AddFocusListener([&audio](bool focused) {
    if (!audio.deviceOpen()) return;
    if (focused)
      Mix_Resume(-1);
    else
      Mix_Pause(-1);
  });
  world.AddSystem<engine::Vibrator>();
  world.AddSystem<game::CanvasManager>(world);
  if (!options.headless) world.AddSystem<game::PlatformPromptPresenter>();
  world.AddSystem<engine::EventBus>();
  world.AddSystem<game::EventDispatcher>();
  game::RegisterShellComponents(world.registry());
  game::RegisterShellPlatformComponents(world.registry());
  game::skins::RegisterSkinsComponents(world.registry());
  game::decor::RegisterDecorComponents(world.registry());
  game::promo::RegisterPromoComponents(world.registry());
  game::RegisterUiComponents(world.registry());
  game::pinpull::InstallPinPullMode(world);
  game::escape::InstallEscapeMode(world);
  game::balloon::InstallBalloonMode(world);
  game::racing::InstallRacingMode(world);
  // Pull-the-pin levels hide the collectibles already taken; the items' ids live in the ui.
  auto& pinPull = world.AddSystem<game::pinpull::PinPullServices>();
  pinPull.collectibleId = [](engine::GameObject& item) -> std::optional<int> {
    if (auto* c = item.GetComponent<game::ItemCollected>()) return c->ID;
    return std::nullopt;
  };
  // The hero opened an in-level chest: the in-game menu shows its reward.
  pinPull.showChest = [] {
    if (auto* menu = game::IngameMenu::Instance()) menu->ShowChest();
  };
}

}  // namespace app
