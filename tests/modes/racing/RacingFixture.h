#pragma once
// A racing world for tests: the app's real services, the shell objects the race talks to
// (progress, analytics, audio, screens), the racing managers and controls, and helpers to
// place a level, swipe, tap keys and drop obstacles on the car. Its content folder is the
// shipped data with the fixtures of tests/data/racing added as "RacingFixtures/".

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/Vibrator.h"
#include "modes/racing/GameRacingManager.h"
#include "modes/racing/InputHandel.h"
#include "modes/racing/LevelRacingManager.h"
#include "modes/racing/PlayerRacingController.h"
#include "modes/racing/PoliceRacingController.h"
#include "modes/racing/TouchRacingManager.h"
#include "shell/AudioManager.h"
#include "shell/BaseUIMenu.h"
#include "shell/CanvasManager.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"
#include "support/TestSupport.h"

namespace racing_test {

using namespace game::racing;
using engine::Vec2;

// The shipped data folder plus the racing fixtures, through links in a temporary folder.
inline std::filesystem::path FixtureData(const testing_support::TempDir& dir) {
  auto root = dir.path() / "data";
  std::filesystem::create_directories(root);
  for (auto& e : std::filesystem::directory_iterator(testing_support::ShippedData()))
    std::filesystem::create_directory_symlink(e.path(), root / e.path().filename());
  std::filesystem::create_directory_symlink(testing_support::TestData() / "racing",
                                            root / "RacingFixtures");
  return root;
}

struct RacingWorld {
  testing_support::TempDir dir;
  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::MemoryAnalytics> analytics = std::make_shared<engine::MemoryAnalytics>();
  LevelRacingManager* level = nullptr;
  GameRacingManager* game = nullptr;
  engine::GameObject* placed = nullptr;
  int endGames = 0;

  RacingWorld() {
    app::AppOptions o;
    o.headless = true;
    o.ads = "none";
    o.dataDir = (dir.path() / "player").string();
    o.level = "5-1";  // an in-memory progress store
    engine::WorldOptions wo;
    wo.dataRoot = FixtureData(dir);
    world = std::make_unique<engine::World>(wo);
    app::InstallServices(*world, o);
    world->Get<engine::AnalyticsService>()->analytics.push_back(analytics);
    world->Get<engine::EventBus>()->Subscribe(game::EventVariables::EndGame,
                                              [this](const std::any&) { ++endGames; });
    auto& shell = world->CreateGameObject("Shell");
    shell.AddComponent<game::TrackingManager>();
    shell.AddComponent<game::RemoteConfigStore>();
    shell.AddComponent<game::AudioManager>();
    auto& gm = shell.AddComponent<game::GameManager>();
    gm.currentModeGame = game::eModeGame::Racing;
    gm.configInited = true;  // the start-up's progress load ran long ago, not mid-race
    auto& user = game::UserConfig::Instance();
    user.LevelPlay.Set(3);
    user.BestLevelPlay.Set(3);
    user.LevelRacing.Set(1);
    user.CurrentCarUsing.Set(7);

    auto& managers = world->CreateGameObject("RacingManager");
    game = &managers.AddComponent<GameRacingManager>();
    level = &managers.AddComponent<LevelRacingManager>();
    level->policeTemplate = {"Racing/PoliceCar"};
    auto& controls = world->CreateGameObject("Controls");
    controls.AddComponent<InputHandel>();
    controls.AddComponent<TouchRacingManager>();
    world->StepHeadless();
    // The shell's configuration load (once per run) sets the mode of the campaign entry; run
    // it now, so this world stays in the race it plays.
    gm.LoadConfig();
    gm.currentModeGame = game::eModeGame::Racing;
  }

  // What the loader does with a racing level: place it and hand it over.
  void Place(const std::string& path = "RacingFixtures/AllObjects") {
    placed = world->Instantiate(path);
    ASSERT_NE(placed, nullptr) << path;
    level->levelSpawn = placed;
    level->SpawnLevel(game::UserConfig::Instance().LevelRacing());
    level->SpawnPolice();
  }
  // Places the level and waits until the police car has settled and the hint shows.
  void PlaceAndSettle(const std::string& path = "RacingFixtures/AllObjects") {
    Place(path);
    Run(PoliceRacingController::kDriveUp / PoliceRacingController::kDriveUpSpeed +
        PoliceRacingController::kSettleSeconds + 0.1);
  }
  // Places, settles and starts the race with a right-arrow tap (the car ends in the right lane).
  void StartRace() {
    PlaceAndSettle();
    Key(engine::KeyCode::RightArrow);
  }

  PlayerRacingController& car() { return *level->player; }
  PoliceRacingController& police() { return *level->police; }
  engine::Input& input() { return *world->Get<engine::Input>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->StepHeadless();
  }
  void Run(double seconds) { world->RunFor(seconds); }

  // A key pressed and released a frame later.
  void Key(engine::KeyCode key) {
    input().QueueKey(key, true);
    Frames(1);
    input().QueueKey(key, false);
    Frames(1);
  }
  // A touch that goes down at `from`, moves to `to` in `steps` frames and stays down.
  void Hold(Vec2 from, Vec2 to, int steps) {
    input().QueuePointerDown(0, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input().QueuePointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
      Frames(1);
    }
  }
  void Release(Vec2 at) {
    input().QueuePointerUp(0, at);
    Frames(1);
  }
  // An obstacle ("Stone") dropped onto the car; the car meets it in the next physics step.
  engine::GameObject& StoneOnCar() {
    engine::GameObject* stone = world->Instantiate("Racing/Cone", car().transform().position());
    return *stone;
  }

  // The screen opened last with its parameters.
  game::BaseUIMenu* Popup(const std::string& id) {
    auto* canvas = game::CanvasManager::Instance();
    auto* menu = canvas ? canvas->Find(id) : nullptr;
    return menu && menu->isOpen() ? menu : nullptr;
  }
  int Sounds(const std::string& name) {
    auto* audio = world->Get<engine::AudioSystem>();
    return audio ? audio->CountPlayed(name) : 0;
  }
  std::vector<int> Haptics() { return world->Get<engine::Vibrator>()->history(); }
};

}  // namespace racing_test
