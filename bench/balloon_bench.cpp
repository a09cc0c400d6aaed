// Cost of the air movers of a balloon level headless: one game second of the two-room test
// level with every mover blowing (its two switch fans held on, and seven ventilators added
// along the walls: 76 rays cast a frame, their streaks flying) against the same level with
// the fans off and the ventilators removed, in the same run. The goal: at most 1.5x.
#include <memory>

#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/kit/FollowCamera.h"
#include "engine/render/Camera.h"
#include "modes/balloon/BrevikManager.h"
#include "modes/balloon/Fan.h"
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
  if (movers) {
    for (int i = 0; i < kExtraVentilators; ++i) {
      engine::GameObject* v = world->Instantiate("Brevik/Parts/Ventilator", &level->transform());
      float side = i % 2 == 0 ? -1.0f : 1.0f;
      v->transform().SetPosition({side * 3.2f, -5.0f + 1.6f * float(i)});
      v->transform().SetLocalScale({side < 0 ? 1.0f : -1.0f, 1});
    }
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

}  // namespace

BENCHMARK_MAIN();
