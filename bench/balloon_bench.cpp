// Cost of the air movers of a balloon level headless: one game second of the two-room test
// level with every mover blowing (its two switch fans held on, and seven ventilators added
// along the walls: 76 rays a frame, their streaks flying) against the same level with the
// fans idle and the seven ventilators standing switched off, in the same run. The goal: at
// most 1.5x.
//
// Then the hazards: one game second of the densest balloon level of the campaign (the one with
// the most shooters and fire arrows; a fire arrow casts 44 rays a frame, fired or not) against
// the same level with its arrows and shooters removed, in the same run. Goal: at most 1.5x.
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/kit/FollowCamera.h"
#include "engine/render/Camera.h"
#include "modes/balloon/BrevikManager.h"
#include "modes/balloon/EnemyShoot.h"
#include "modes/balloon/Fan.h"
#include "modes/balloon/Rocket.h"
#include "modes/balloon/Vanilator.h"
#include "shell/CameraManager.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/LevelHandOvers.h"
#include "shell/RemoteConfigStore.h"

namespace {

constexpr int kExtraVentilators = 7;

std::unique_ptr<engine::World> BalloonWorld(bool movers, bool streaks) {
  app::AppOptions o;
  o.headless = true;
  o.ads = "none";
  o.audioDevice = false;
  o.level = "1-102";  // a progress store that is not kept
  auto world = std::make_unique<engine::World>();
  app::InstallServices(*world, o);
  auto& shell = world->CreateGameObject("Shell");
  shell.AddComponent<game::RemoteConfigStore>();
  auto& gm = shell.AddComponent<game::GameManager>();
  gm.configInited = true;
  auto& cam = world->CreateGameObject("Main Camera");
  cam.AddComponent<engine::Camera>().orthographicSize = 7.5f;
  cam.AddComponent<engine::FollowCamera>();
  cam.AddComponent<game::CameraManager>();
  auto& manager =
      world->CreateGameObject("BrevikManager").AddComponent<game::balloon::BrevikManager>();
  manager.character = {"Brevik/Character"};
  engine::GameObject* level = world->Instantiate("Brevik/Level/Level_102");
  (*game::LevelHandOvers::Of(*world).Find(game::eModeGame::Brevik))(*level);
  // The ventilators stand in both runs, so both fly through the same walls; switched off,
  // they neither blow nor show streaks.
  for (int i = 0; i < kExtraVentilators; ++i) {
    engine::GameObject* v = world->Instantiate("Brevik/Parts/Ventilator", &level->transform());
    float side = i % 2 == 0 ? -1.0f : 1.0f;
    v->transform().SetPosition({side * 3.2f, -5.0f + 1.6f * float(i)});
    v->transform().SetLocalScale({side < 0 ? 1.0f : -1.0f, 1});
    if (!movers) v->GetComponent<game::balloon::Vanilator>()->SetEnabled(false);
  }
  world->StepHeadless();
  for (auto* fan : world->FindObjectsOfType<game::balloon::Fan>())
    if (movers) fan->OnSwitchRight();
  if (!streaks) {
    for (auto* fan : world->FindObjectsOfType<game::balloon::Fan>()) fan->stonecrisp.clear();
    for (auto* v : world->FindObjectsOfType<game::balloon::Vanilator>()) v->stonecrisp.clear();
  }
  world->RunFor(0.5);  // the streaks are under way
  return world;
}

void BM_BalloonSecond(benchmark::State& state) {
  // 0: movers off; 1: every mover on; 2: every mover on, no streaks (the rays' share).
  bool movers = state.range(0) != 0;
  bool streaks = state.range(0) != 2;
  auto world = BalloonWorld(movers, streaks);
  for (auto _ : state) world->RunFor(1.0);
  state.SetLabel(!movers   ? "movers off"
                 : streaks ? "every mover on"
                           : "every mover on, no streaks");
}
BENCHMARK(BM_BalloonSecond)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Shooters and fire arrows in a level template (its includes merged).
int ArmedHazards(const engine::TemplateNode& node) {
  int n = 0;
  if (auto c = node.keys.find("components"); c != node.keys.end() && c->is_array())
    for (const auto& comp : *c) {
      std::string type = comp.value("type", "");
      n += type == "EnemyShoot" || type == "Rocket";
    }
  for (const auto& child : node.children) n += ArmedHazards(child);
  return n;
}

// The balloon level with the most shooters and arrows among levels `first`..`last` (the first
// such by number), and how many it has.
std::pair<std::string, int> DensestOf(engine::World& probe, int first, int last) {
  std::pair<std::string, int> best{"", 0};
  for (int n = first; n <= last; ++n) {
    std::string path = "Brevik/Level/Level_" + std::to_string(n);
    if (!probe.resources().Exists(path)) continue;
    auto loaded = probe.resources().Load(path);
    if (!loaded) continue;
    int armed = ArmedHazards(loaded.value()->root);
    if (armed > best.second || best.first.empty()) best = {path, armed};
  }
  return best;
}

// The campaign's densest level; while no campaign level is armed yet, the densest test level.
std::string DensestLevel() {
  app::AppOptions o;
  o.headless = true;
  o.ads = "none";
  o.audioDevice = false;
  o.level = "1-101";
  engine::World probe;
  app::InstallServices(probe, o);  // every component type a level may name
  auto campaign = DensestOf(probe, 1, 38);
  if (campaign.second > 0) return campaign.first;
  auto tests = DensestOf(probe, 101, 120);
  return tests.second > 0 ? tests.first : campaign.first;
}

std::unique_ptr<engine::World> HazardWorld(const std::string& levelPath, bool armed) {
  app::AppOptions o;
  o.headless = true;
  o.ads = "none";
  o.audioDevice = false;
  o.level = "1-101";
  auto world = std::make_unique<engine::World>();
  app::InstallServices(*world, o);
  auto& shell = world->CreateGameObject("Shell");
  shell.AddComponent<game::RemoteConfigStore>();
  shell.AddComponent<game::GameManager>().configInited = true;
  auto& cam = world->CreateGameObject("Main Camera");
  cam.AddComponent<engine::Camera>().orthographicSize = 7.5f;
  cam.AddComponent<engine::FollowCamera>();
  cam.AddComponent<game::CameraManager>();
  auto& manager =
      world->CreateGameObject("BrevikManager").AddComponent<game::balloon::BrevikManager>();
  manager.character = {"Brevik/Character"};
  engine::GameObject* level = world->Instantiate(levelPath);
  (*game::LevelHandOvers::Of(*world).Find(game::eModeGame::Brevik))(*level);
  if (!armed) {
    for (auto* arrow : world->FindObjectsOfType<game::balloon::Rocket>(true))
      arrow->gameObject().Destroy();
    for (auto* shooter : world->FindObjectsOfType<game::balloon::EnemyShoot>(true))
      shooter->gameObject().Destroy();
  }
  world->StepHeadless();
  world->RunFor(0.5);  // shooters of the first room are firing
  return world;
}

void BM_BalloonHazardSecond(benchmark::State& state) {
  static const std::string level = DensestLevel();
  bool armed = state.range(0) != 0;
  auto world = HazardWorld(level, armed);
  for (auto _ : state) world->RunFor(1.0);
  state.SetLabel(level + (armed ? ", arrows and shooters in" : ", arrows and shooters removed"));
}
BENCHMARK(BM_BalloonHazardSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
