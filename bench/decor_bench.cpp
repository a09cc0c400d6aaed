// One second of the city map against one second of pull-the-pin level 1 in the same run: the
// city with all sixteen slots built, six passers-by walking and the decoration panel open
// (goal: at most 1.0 times the level). The city draws many sprites but simulates little; the
// walkers find their corners by point tests rather than physics bodies.
#include <memory>

#include <benchmark/benchmark.h>

#include "PinPullBenchWorld.h"
#include "decor/DecorCityManager.h"
#include "decor/DecorCityUI.h"
#include "decor/DecorComponents.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasSystem.h"
#include "shell/CanvasManager.h"
#include "shell/GameManager.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ShellPlatformComponents.h"
#include "shell/UserConfig.h"
#include "ui/UiComponents.h"

namespace {

std::unique_ptr<engine::World> CityWorld() {
  auto world = PinPullServicesWorld();
  auto& w = *world;
  engine::RegisterCanvasComponents(w.registry());
  game::RegisterShellPlatformComponents(w.registry());
  game::RegisterUiComponents(w.registry());
  game::decor::RegisterDecorComponents(w.registry());
  w.AddSystem<engine::CanvasSystem>(nullptr);
  w.AddSystem<game::CanvasManager>(w);
  engine::TweenService::Of(w);
  engine::AnimationService::Of(w);
  auto& shell = w.CreateGameObject("Shell");
  shell.AddComponent<game::RemoteConfigStore>();
  auto& gm = shell.AddComponent<game::GameManager>();
  gm.configInited = true;  // no settings store here: the progress below is the player's
  auto& user = game::UserConfig::Instance();
  user.levelUnlockArea = {1, 2, 3, 4};
  user.BestLevelPlay.Set(10);
  user.IsTutDecor.Set(1);
  user.StarProgressLevel.Set(1);
  for (int a = 0; a < game::UserConfig::kAreaCount; ++a) {
    user.areaData[size_t(a)] = {1, 2, 1, 2};
    user.SetAreaUnlock(a, true);
  }
  w.Instantiate("scenes/4_Map");
  // Six walkers out, one every two seconds; some leave early by an alley, so wait until six
  // walk at once.
  auto* city = game::decor::DecorCityManager::Instance();
  for (int i = 0; i < 120 && city && city->currentCharacterSpawn < 6; ++i) w.RunFor(0.5);
  if (auto* ui = game::decor::DecorCityUI::Instance()) ui->LoadItemDecor(0, 0);
  w.RunFor(1.0);
  return world;
}

void BM_CitySecond(benchmark::State& state) {
  auto world = CityWorld();
  auto* city = game::decor::DecorCityManager::Instance();
  if (!city || !city->loaded()) return state.SkipWithError("the city did not load");
  for (auto _ : state) world->RunFor(1.0);
  state.counters["walkers"] = city->currentCharacterSpawn;
  state.SetLabel("one second of the city: 16 slots built, panel open");
}
BENCHMARK(BM_CitySecond)->Unit(benchmark::kMillisecond);

void BM_LevelSecond(benchmark::State& state) {
  auto world = PinPullLevelWorld(1);
  world->RunFor(3.0);
  for (auto _ : state) world->RunFor(1.0);
  state.SetLabel("pull-the-pin yardstick: one second of level 1");
}
BENCHMARK(BM_LevelSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
