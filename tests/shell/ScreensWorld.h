/*
 * Builds a complete running shell in one constructor, so a test can open screens and check their
 * effects straight away. Storage comes first, then the world and its component types, then the
 * systems, and last the shell objects, which find the earlier parts already in place. The world
 * reads its content through links in a temporary folder, so tests can add templates or leave
 * screens out without touching the shipped files. The accessors reach process-wide singletons, so
 * a test should keep one such world alive at a time.
 */
#pragma once
// A world for the currency bar and the menus and popups above it: the shipped content (plus
// generated fixtures), the canvas and the screen stack, the event buses, the ads and analytics
// facade on an instant ad network, the shell objects and a progress store on a real settings
// database.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/SaveGameManager.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/render/RenderComponents.h"
#include "shell/API.h"
#include "shell/CanvasManager.h"
#include "shell/EventID.h"
#include "shell/GameData.h"
#include "shell/GameManager.h"
#include "shell/PlatformAccess.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ShellComponents.h"
#include "shell/ShellPlatformComponents.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "support/TestSupport.h"

// Shipped data, and an empty "ui/Fixtures" folder for templates a test writes itself.
// `missing` names shipped screens left out ("Popups/DailyRewardPopup").
inline std::filesystem::path UiData(const testing_support::TempDir& dir,
                                    const std::vector<std::string>& missing = {}) {
  namespace fs = std::filesystem;
  auto root = dir.path() / "data";
  fs::create_directories(root / "ui/Fixtures");
  const fs::path shipped = testing_support::ShippedData();
  // Everything outside "ui" is linked whole. The "ui" folders are rebuilt as real directories with
  // one link per file, which is what allows a single screen to be left out.
  for (auto& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "ui") fs::create_symlink(e.path(), root / e.path().filename());
  // Every entry directly under the shipped "ui" must be a folder, since iterating a plain file
  // throws.
  for (auto& folder : fs::directory_iterator(shipped / "ui")) {
    fs::path mine = root / "ui" / folder.path().filename();
    fs::create_directories(mine);
    for (auto& e : fs::directory_iterator(folder.path())) {
      // Folder name plus file name without extension: ui/Popups/DailyRewardPopup.json becomes
      // "Popups/DailyRewardPopup". The match is exact, so a misspelt entry in `missing` leaves
      // nothing out and gives no warning.
      std::string id = (folder.path().filename() / e.path().stem()).string();
      if (std::find(missing.begin(), missing.end(), id) == missing.end())
        fs::create_symlink(e.path(), mine / e.path().filename());
    }
  }
  return root;
}

// Members are destroyed in reverse order: the world goes before the stores it points to, the
// stores before the database, and the temporary folder last. Keep this order when adding members.
struct ScreensWorld {
  testing_support::TempDir dir;
  std::unique_ptr<engine::SqliteDatabase> db;
  std::unique_ptr<engine::SettingsStore> settings;
  std::unique_ptr<engine::SaveGameManager> saves;
  std::unique_ptr<engine::World> owner;
  engine::World* world = nullptr;
  engine::AdNetwork* adNetwork = nullptr;
  // Shared with the analytics service, so tests can read the events the shell has sent.
  std::shared_ptr<engine::MemoryAnalytics> events = std::make_shared<engine::MemoryAnalytics>();
  game::CanvasManager* stack = nullptr;
  std::filesystem::path dataRoot;

  explicit ScreensWorld(const std::vector<std::string>& missingScreens = {}) {
    std::string error;
    db = engine::SqliteDatabase::Open(dir.path() / "settings.db", &error);
    settings = std::make_unique<engine::SettingsStore>(*db);
    saves = std::make_unique<engine::SaveGameManager>(*db);
    engine::WorldOptions options;
    dataRoot = UiData(dir, missingScreens);
    options.dataRoot = dataRoot;
    owner = std::make_unique<engine::World>(options);
    world = owner.get();
    auto& w = *world;
    game::RegisterShellComponents(w.registry());
    game::RegisterShellPlatformComponents(w.registry());
    engine::RegisterCanvasComponents(w.registry());
    engine::RegisterAnimComponents(w.registry());
    engine::RegisterRenderComponents(w.registry());
    auto& links = w.AddSystem<game::PlatformLinks>();
    // Plain pointers into this struct, filled in before any shell object is created.
    links.settings = settings.get();
    links.saves = saves.get();
    links.internetReachable = [] { return true; };
    engine::AdNetworkOptions ads;
    ads.mode = engine::AdNetworkMode::Instant;
    ads.autoPlay = true;
    adNetwork = &w.AddSystem<engine::AdNetwork>(ads);
    w.AddSystem<engine::AnalyticsService>().analytics.push_back(events);
    w.AddSystem<engine::CanvasSystem>(nullptr);
    stack = &w.AddSystem<game::CanvasManager>(w);
    w.AddSystem<engine::EventBus>();
    w.AddSystem<game::EventDispatcher>();
    engine::TweenService::Of(w);
    engine::AnimationService::Of(w);
    // The progress store is a singleton that outlives a single test. Attaching it here, before
    // GameData is added, points it at this world's new database.
    user().Attach(*settings);
    auto& shell = w.CreateGameObject("Shell");
    shell.AddComponent<game::TrackingManager>();
    shell.AddComponent<game::RemoteConfigStore>();
    shell.AddComponent<game::GameData>();
    auto& api = shell.AddComponent<game::API>();
    // Turns on all three ad kinds before the first frame runs.
    api.androidInfor.IsUseBanner = api.androidInfor.IsUseInterstitial =
        api.androidInfor.IsUseReward = true;
    shell.AddComponent<game::GameManager>();
    shell.AddComponent<game::TransitionMenu>();
    // Gives the new components two frames before the configuration is loaded.
    Step(2);
    // The shell's one configuration load, then the mode this world plays.
    gm().LoadConfig();
    // Set after LoadConfig, so the load cannot leave another mode in place.
    gm().currentModeGame = game::eModeGame::PullThePin;
    Step(2);
  }

  game::UserConfig& user() { return game::UserConfig::Instance(); }
  // Dereferenced without a check: valid only while the shell object made in the constructor is
  // alive.
  game::GameManager& gm() { return *game::GameManager::Instance(); }
  game::TransitionMenu& transition() { return *game::TransitionMenu::Instance(); }
  engine::AdNetwork& ads() { return *adNetwork; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->StepHeadless();
  }
  void Run(double seconds) { world->RunFor(seconds); }
  bool IsOpen(const std::string& id) { return stack->IsOpen(id); }
  // A popup of the stack by identifier, as its type.
  template <class T>
  T* Find(const std::string& id) {
    // Null both when the stack does not know the identifier and when the screen is of another
    // type.
    return dynamic_cast<T*>(stack->Find(id));
  }
  int Count(const std::string& eventName) const {
    // Counts from the start of the world, including events sent during construction. To test one
    // action, compare the count before and after it.
    int n = 0;
    for (const auto& e : events->events)
      if (e.name == eventName) ++n;
    return n;
  }
};
