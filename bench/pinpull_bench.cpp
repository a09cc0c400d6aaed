// Cost of simulating pull-the-pin levels headless: one second of game time of a shipped level
// (physics, characters with their sight lines, skeletons, tweens), with the mode's managers.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimComponents.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/kit/KitComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullController.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullComponents.h"
#include "modes/pinpull/TouchManager.h"
#include "shell/EventID.h"
#include "shell/ShellComponents.h"

namespace {

std::unique_ptr<engine::World> LevelWorld(int level) {
  auto world = std::make_unique<engine::World>();
  engine::RegisterPhysicsComponents(world->registry());
  engine::RegisterRenderComponents(world->registry());
  engine::RegisterAnimComponents(world->registry());
  engine::RegisterKitComponents(world->registry());
  game::RegisterShellComponents(world->registry());
  game::pinpull::RegisterPinPullComponents(world->registry());
  world->AddSystem<engine::Input>();
  world->AddSystem<engine::PhysicsWorld>(*world);
  world->AddSystem<engine::EventBus>();
  world->AddSystem<game::EventDispatcher>();
  auto& managers = world->CreateGameObject("Managers");
  auto& game = managers.AddComponent<game::pinpull::GamePinPullManager>();
  auto& levelManager = managers.AddComponent<game::pinpull::LevelPinPullManager>();
  world->CreateGameObject("Touch").AddComponent<game::pinpull::TouchManager>();
  engine::GameObject* root = world->Instantiate("PinPullLevels/Level_" + std::to_string(level));
  levelManager.levelSpawn = root;
  game.InitLevel();
  return world;
}

void BM_LevelSecond(benchmark::State& state) {
  auto world = LevelWorld(static_cast<int>(state.range(0)));
  world->RunFor(3.0);  // past the first frames: the hero is walking in
  for (auto _ : state) world->RunFor(1.0);
  state.SetLabel("one second of game time per iteration");
}
BENCHMARK(BM_LevelSecond)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
  for (auto _ : state) {
    auto world = LevelWorld(3);
    benchmark::DoNotOptimize(world.get());
  }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
