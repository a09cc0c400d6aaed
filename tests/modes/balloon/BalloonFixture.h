/*
 * Builds a complete headless game world for one test and drives it from outside. The constructor
 * installs services, adds the shell, camera and manager objects, runs one frame and then forgets
 * the events raised so far. Place must come next, because the level, balloon and body accessors go
 * through the level's manager without null checks. After that a test queues pointer input or moves
 * the clock, then reads the outcome from components, recorded event names, played sounds or
 * analytics. Time moves only when a helper steps it.
 */
#pragma once
// A balloon scene for tests: the app's real services (input through the main camera, physics,
// screens, audio log, analytics in memory), a scene camera with its room logic, the mode's
// manager, and helpers to place a level the way the loader does, tap world points through the
// real input path and step the clock. The content folder is the shipped data with the
// fixtures of tests/data/balloon added as "BalloonTests/".

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/kit/FollowCamera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/Camera.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/BrevikManager.h"
#include "modes/balloon/BrevikRevive.h"
#include "modes/balloon/LevelManager.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/BaseUIMenu.h"
#include "shell/CameraManager.h"
#include "shell/CanvasManager.h"
#include "shell/EventVariables.h"
#include "shell/GameData.h"
#include "shell/GameManager.h"
#include "shell/LevelHandOvers.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "support/TestSupport.h"

namespace balloon_test {

using namespace game::balloon;
using engine::Vec2;

// Links each top-level entry instead of copying it, so a write through the returned folder would
// land in the source data. Call it once per TempDir: creating a link that already exists throws.
inline std::filesystem::path FixtureData(const testing_support::TempDir& dir) {
  auto root = dir.path() / "data";
  std::filesystem::create_directories(root);
  for (auto& e : std::filesystem::directory_iterator(testing_support::ShippedData()))
    std::filesystem::create_directory_symlink(e.path(), root / e.path().filename());
  std::filesystem::create_directory_symlink(testing_support::TestData() / "balloon",
                                            root / "BalloonTests");
  return root;
}

// dir is declared before world, so the world is destroyed before the temporary folder it reads
// from. The event handlers capture this, so a fixture has to stay where it was built.
struct BalloonWorld {
  testing_support::TempDir dir;
  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::MemoryAnalytics> analytics = std::make_shared<engine::MemoryAnalytics>();
  BrevikManager* manager = nullptr;
  game::CameraManager* camera = nullptr;
  game::RemoteConfigStore* config = nullptr;
  engine::GameObject* placed = nullptr;
  std::vector<std::string> events;

  explicit BalloonWorld(int levelPlay = 7) {
    app::AppOptions o;
    o.headless = true;
    o.ads = "instant";
    o.dataDir = (dir.path() / "player").string();
    o.level = "1-101";  // an in-memory progress store
    engine::WorldOptions wo;
    wo.dataRoot = FixtureData(dir);
    world = std::make_unique<engine::World>(wo);
    app::InstallServices(*world, o);
    // The fixture keeps a share of this sink, which is how Tracked can read what the services
    // logged.
    world->Get<engine::AnalyticsService>()->analytics.push_back(analytics);
    auto& bus = *world->Get<engine::EventBus>();
    // Only names are kept, repeats included, so Count can tell one raise from two. Capturing e by
    // value is enough, since it points to a string literal.
    for (const char* e : {"EndGame", "ShowTutorial", "ActiveNextRoom", "LoadLevel"})
      bus.Subscribe(e, [this, e](const std::any&) { events.push_back(e); });

    auto& shell = world->CreateGameObject("Shell");
    config = &shell.AddComponent<game::RemoteConfigStore>();
    config->levelConfig.Lv = std::vector<std::string>(20, "1-101-0");
    shell.AddComponent<game::TrackingManager>();
    shell.AddComponent<game::AudioManager>();
    shell.AddComponent<game::GameData>();
    auto& api = shell.AddComponent<game::API>();
    api.androidInfor.IsUseBanner = api.androidInfor.IsUseInterstitial =
        api.androidInfor.IsUseReward = true;
    shell.AddComponent<game::TransitionMenu>();
    auto& gm = shell.AddComponent<game::GameManager>();
    gm.currentModeGame = game::eModeGame::Brevik;
    gm.configInited = true;
    // Cleared first because the loop only adds bits: a layer numbered 8, say, would add 256.
    gm.layerMaskDetechClick = 0;
    for (const char* layer : {"Item", "Balloon", "Player"})
      gm.layerMaskDetechClick |= 1u << world->layers().NameToLayer(layer);
    // These settings live in a singleton outside the world, so each fixture writes them again
    // rather than inherit the values of an earlier one.
    auto& user = game::UserConfig::Instance();
    user.LevelPlay.Set(levelPlay);
    user.BestLevelPlay.Set(levelPlay);
    user.LevelPlayUnlocked.Set(levelPlay);

    auto& cam = world->CreateGameObject("Main Camera");
    cam.AddComponent<engine::Camera>().orthographicSize = 7.5f;
    cam.AddComponent<engine::FollowCamera>();
    camera = &cam.AddComponent<game::CameraManager>();
    auto& managers = world->CreateGameObject("BrevikManager");
    manager = &managers.AddComponent<BrevikManager>();
    manager->character = {"Brevik/Character"};
    manager->balloonVFX = {"Brevik/Effects/BalloonPop"};
    // One frame runs with all components in place before the configuration is loaded. The mode is
    // set again afterwards, so it is Brevik whatever LoadConfig leaves there.
    world->StepHeadless();
    gm.LoadConfig();
    gm.currentModeGame = game::eModeGame::Brevik;
    events.clear();
  }

  // What the loader does with a balloon level: place it, hand it over, raise "LoadLevel".
  int Place(const std::string& path) {
    // EXPECT is used because ASSERT cannot return from a function with a result. A failed load
    // returns 0 and leaves placed as it was.
    auto loaded = world->resources().Instantiate(path);
    EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().Describe());
    if (!loaded.ok()) return 0;
    placed = loaded.value();
    // The hand-over registered for this mode turns the placed object into the event's payload. It
    // must hold an int, or the any_cast at the end throws.
    std::any payload = (*game::LevelHandOvers::Of(*world).Find(game::eModeGame::Brevik))(*placed);
    world->Get<engine::EventBus>()->Emit(game::EventVariables::LoadLevel, payload);
    Frames(2);  // the level starts and the rig is placed
    return std::any_cast<int>(payload);
  }

  // The rig stopped at the checkpoint of a one-room level, where hazards are put to it.
  void WaitAtCheckpoint() {
    Place("BalloonTests/Checkpoint");
    Run(1.5);
    // A failed ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(balloon().isStop);
  }
  // A plain box in the level: a wall, or something tagged for a hazard to meet.
  engine::GameObject& Block(Vec2 at, Vec2 size, const char* tag = "Untagged",
                            const char* layer = "Wall") {
    // The block has a collider but no body, so it stays put unless the test adds a Rigidbody2D. It
    // is not a child of placed, so Find does not see it.
    auto& go = world->CreateGameObject(tag);
    go.SetTag(tag);
    go.SetLayer(world->layers().NameToLayer(layer));
    go.transform().SetPosition(at);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return go;
  }

  LevelManager& level() { return *LevelManager::Instance(); }
  Balloon& balloon() { return *level().ballon->gameObject().GetComponent<Balloon>(); }
  engine::Rigidbody2D& body() { return *balloon().rb2D; }
  // The path starts below the level's root, as in "Fan/Handle". The result is null before a level
  // is placed or when nothing matches; At does not check for that.
  engine::GameObject* Find(const std::string& path) {
    auto* t = placed ? placed->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }

  Vec2 At(const std::string& path) { return Find(path)->transform().position(); }

  engine::Input& input() { return *world->Get<engine::Input>(); }
  // Converted anew for each queued event, so a camera that moved between press and release still
  // gets the same world point.
  Vec2 Screen(Vec2 worldPoint) {
    return engine::Camera::Main(*world)->WorldToScreenPoint(worldPoint);
  }
  // A press and release at a world point, a frame apart.
  void Tap(Vec2 at) {
    input().QueuePointerDown(0, Screen(at));
    Frames(1);
    input().QueuePointerUp(0, Screen(at));
    Frames(1);
  }
  // Press, MoveTo and Release make up a drag of pointer 0 and take a frame each: a drag with 12
  // moves lasts 14 frames.
  void Press(Vec2 at) {
    input().QueuePointerDown(0, Screen(at));
    Frames(1);
  }
  void MoveTo(Vec2 at) {
    input().QueuePointerMove(0, Screen(at));
    Frames(1);
  }
  void Release(Vec2 at) {
    input().QueuePointerUp(0, Screen(at));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->StepHeadless();
  }
  void Run(double seconds) { world->RunFor(seconds); }

  // Each identifier is followed by a space, the last one too. No canvas or no open menu gives an
  // empty string.
  std::string OpenMenus() {
    std::string out;
    if (auto* canvas = game::CanvasManager::Instance())
      for (auto* m : canvas->OpenMenus()) out += m->identifier() + " ";
    return out;
  }
  bool PopupOpen(const std::string& id) {
    auto* canvas = game::CanvasManager::Instance();
    auto* menu = canvas ? canvas->Find(id) : nullptr;
    return menu && menu->isOpen();
  }
  int Sounds(const std::string& name) {
    auto* audio = world->Get<engine::AudioSystem>();
    return audio ? audio->CountPlayed(name) : 0;
  }
  // Knows only the four events subscribed to in the constructor; another name gives 0.
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  // Unlike events, the analytics list is not cleared after set-up, so entries logged during
  // construction match too.
  bool Tracked(const std::string& name) const {
    for (const auto& e : analytics->events)
      if (e.name == name) return true;
    return false;
  }
};

}  // namespace balloon_test
