/*
 * Builds a headless world for escape tests and gives them the pieces to act on and to observe. The
 * constructor lays out a data directory, opens a settings store, registers components and systems,
 * and creates the managers. Load then places a level and runs its hand-over, and Run or Frames
 * moves time on. Results come back through recorders: string-keyed events, analytics, played
 * sounds and open popups, all emptied or unused when the constructor ends. The user config is a
 * singleton shared by every EscapeWorld, so building another one points it at the newer store.
 */
#pragma once
// A small escape scene for tests: the shipped data plus the fixtures of tests/data/escape
// (as "EscapeTests/..."), the escape managers and scene camera, and the real shell services
// with recorders: analytics into memory, sounds into the headless audio log, popups on the
// screen stack, progress on a real settings database.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/kit/FollowCamera.h"
#include "engine/kit/KitComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "modes/escape/EscapeMode.h"
#include "modes/escape/LevelController.h"
#include "modes/escape/PrisonMovement.h"
#include "modes/escape/TunnelixManager.h"
#include "shell/AudioManager.h"
#include "shell/CameraManager.h"
#include "shell/CanvasManager.h"
#include "shell/EventID.h"
#include "shell/LevelHandOvers.h"
#include "shell/PlatformAccess.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ShellComponents.h"
#include "shell/ShellPlatformComponents.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "support/TestSupport.h"
#include "ui/UiComponents.h"

// Member order matters, because members are destroyed in reverse. The world is gone before the
// settings store it holds a raw pointer to, the store before the database it was built on, and the
// database before the directory that holds its file.
struct EscapeWorld {
  testing_support::TempDir dir;
  std::unique_ptr<engine::SqliteDatabase> db;
  std::unique_ptr<engine::SettingsStore> settings;
  std::shared_ptr<engine::MemoryAnalytics> analytics = std::make_shared<engine::MemoryAnalytics>();
  std::unique_ptr<engine::World> world;
  // Borrowed pointers into objects the world owns, set once by the constructor and never to be
  // deleted here.
  engine::AudioSystem* audio = nullptr;
  game::escape::TunnelixManager* manager = nullptr;
  game::CameraManager* camera = nullptr;
  game::RemoteConfigStore* config = nullptr;
  std::vector<std::string> events;  // string-keyed events, in order

  EscapeWorld() {
    // The shipped data with the fixtures beside it.
    auto root = dir.path() / "data";
    // Links the shipped entries one by one instead of linking the whole directory, so that
    // EscapeTests can stand beside them without anything being written into the shipped data.
    std::filesystem::create_directories(root);
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::ShippedData()))
      std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
    std::filesystem::create_directory_symlink(testing_support::TestData() / "escape",
                                              root / "EscapeTests");
    std::string error;
    db = engine::SqliteDatabase::Open(dir.path() / "settings.db", &error);
    settings = std::make_unique<engine::SettingsStore>(*db);
    engine::WorldOptions options;
    options.dataRoot = root;
    world = std::make_unique<engine::World>(options);
    auto& r = world->registry();
    game::RegisterShellComponents(r);
    game::RegisterShellPlatformComponents(r);
    engine::RegisterPhysicsComponents(r);
    engine::RegisterRenderComponents(r);
    engine::RegisterAnimComponents(r);
    engine::RegisterKitComponents(r);
    engine::RegisterAudioComponents(r);
    engine::RegisterCanvasComponents(r);
    game::RegisterUiComponents(r);
    game::escape::InstallEscapeMode(*world);
    world->AddSystem<engine::Input>();
    world->AddSystem<engine::PhysicsWorld>(*world);
    world->AddSystem<game::PlatformLinks>().settings = settings.get();
    auto& bus = world->AddSystem<engine::EventBus>();
    world->AddSystem<game::EventDispatcher>();
    world->AddSystem<game::CanvasManager>(*world);
    // The service shares ownership of the same recorder the tests read, so what it is sent shows
    // up in analytics.
    world->AddSystem<engine::AnalyticsService>().analytics.push_back(analytics);
    audio = &engine::InstallAudio(*world, true);
    // The handlers capture this, so an EscapeWorld must stay where it was built. Capturing e by
    // value is enough, since it points to a string literal that outlives the loop.
    for (const char* e : {"DisableControl", "EndGame", "ResetTargetCamera", "LoadLevel"})
      bus.Subscribe(e, [this, e](const std::any&) { events.push_back(e); });

    auto& user = game::UserConfig::Instance();
    user.Attach(*settings);
    // Level 7 is what the tests later look for: a loss is reported as lv_lose_7, a win as
    // lv_com_7, and a win moves LevelPlay to 8.
    user.LevelPlay.Set(7);
    user.BestLevelPlay.Set(7);
    user.LevelPlayUnlocked.Set(7);

    auto& shell = world->CreateGameObject("Shell");
    config = &shell.AddComponent<game::RemoteConfigStore>();
    // Twelve equal entries give levels 7 and 8 a value whether levels are counted from 0 or from
    // 1.
    config->levelConfig.Lv = std::vector<std::string>(12, "2-1-0");
    shell.AddComponent<game::AudioManager>();
    shell.AddComponent<game::TrackingManager>();
    shell.AddComponent<game::TransitionMenu>();
    auto& cam = world->CreateGameObject("Main Camera");
    cam.AddComponent<engine::Camera>().orthographicSize = 8;
    cam.AddComponent<engine::FollowCamera>();
    camera = &cam.AddComponent<game::CameraManager>();
    auto& managers = world->CreateGameObject("Managers");
    manager = &managers.AddComponent<game::escape::TunnelixManager>();
    manager->vfx_GetCharacter.path = "Effects/GetCharacter";
    // Lets the managers run one frame and then empties the recorders, so start-up noise is not
    // counted. Tests compare whole lists, such as exactly one analytics name, and would fail on a
    // leftover.
    world->StepHeadless();
    audio->ClearPlayed();
    analytics->events.clear();
    events.clear();
  }

  // Places a level the way the loader does: the template, then the mode's hand-over.
  game::escape::LevelController& Load(const std::string& path) {
    auto placed = world->resources().Instantiate(path);
    EXPECT_TRUE(placed.ok()) << (placed.ok() ? "" : placed.error().Describe());
    engine::GameObject* level = placed.value();
    // Runs before any frame, so the level has been handed over by the time it is first stepped.
    // Without a registered hand-over the level is just placed.
    if (auto* handOver = game::LevelHandOvers::Of(*world).Find(game::eModeGame::Tunnelix))
      (*handOver)(*level);
    return *level->GetComponent<game::escape::LevelController>();
  }
  // The name is looked up from the level's root and must lead to an object with a PrisonMovement,
  // as both lookups are dereferenced directly.
  game::escape::PrisonMovement& Prisoner(game::escape::LevelController& level,
                                         const std::string& name) {
    return *level.transform().Find(name)->gameObject().GetComponent<game::escape::PrisonMovement>();
  }

  void Run(double seconds) { world->RunFor(seconds); }
  // Steps an exact number of frames, for checks where a single frame matters; Run is given game
  // seconds instead.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->StepHeadless();
  }
  // Counts from the end of the constructor, where the log was cleared.
  int Sounds(std::string_view name) const { return audio->CountPlayed(name); }
  // Without a canvas manager the answer is false, not a failure.
  bool PopupOpen(std::string_view id) const {
    auto* canvas = game::CanvasManager::Instance();
    return canvas && canvas->Find(id) != nullptr;
  }
};
