// Cost of a prison-escape level headless: one second of game time with eight prisoners running,
// queueing, waiting and jumping steps along a long course (their probes, bodies, skeletons and
// the manager's camera target), next to the pull-the-pin yardstick BM_LevelSecond/3 in the same
// run. The goal: an escape second costs at most twice the pull-the-pin one.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "PinPullBenchWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/kit/FollowCamera.h"
#include "engine/render/Camera.h"
#include "modes/escape/EscapeMode.h"
#include "modes/escape/LevelController.h"
#include "modes/escape/TunnelixManager.h"
#include "shell/CameraManager.h"
#include "ui/UiComponents.h"

namespace {

constexpr int kPrisoners = 8;
constexpr float kCourse = 1200;   // long enough that nobody reaches its end while measured
constexpr float kStepEvery = 12;  // a 0.5 step to jump, every so many units

std::unique_ptr<engine::World> EscapeWorld() {
  auto world = std::make_unique<engine::World>();
  auto& r = world->registry();
  engine::RegisterPhysicsComponents(r);
  engine::RegisterRenderComponents(r);
  engine::RegisterAnimComponents(r);
  engine::RegisterKitComponents(r);
  engine::RegisterAudioComponents(r);
  game::RegisterShellComponents(r);
  game::RegisterUiComponents(r);
  game::escape::InstallEscapeMode(*world);
  world->AddSystem<engine::Input>();
  world->AddSystem<engine::PhysicsWorld>(*world);
  world->AddSystem<engine::EventBus>();
  world->AddSystem<game::EventDispatcher>();
  auto& cam = world->CreateGameObject("Main Camera");
  cam.AddComponent<engine::Camera>();
  cam.AddComponent<engine::FollowCamera>();
  auto& camera = cam.AddComponent<game::CameraManager>();
  world->CreateGameObject("Managers").AddComponent<game::escape::TunnelixManager>();

  // The level, put together as a template would be: a floor, steps, eight prisoners.
  auto& root = world->CreateGameObject("Course");
  auto part = [&](const char* path, engine::Vec2 at, engine::Vec2 scale) {
    engine::GameObject* go = world->Instantiate(path, &root.transform());
    go->transform().SetPosition(at);
    go->transform().SetLocalScale(scale);
  };
  part("Tunnelix/Parts/Floor", {kCourse / 2 - 10, -0.5f}, {kCourse, 1});
  for (float x = 10; x < kCourse - 20; x += kStepEvery)
    part("Tunnelix/Parts/Floor", {x, 0.25f}, {3, 0.5f});
  auto& level = root.AddComponent<game::escape::LevelController>();
  for (int i = 0; i < kPrisoners; ++i) {
    engine::GameObject* p = world->Instantiate("Characters/Prisoner", &root.transform());
    p->transform().SetPosition({-static_cast<float>(i) * 1.1f, 0.91f});
    level.characterStart.emplace_back(&p->transform());
  }
  level.characterTarget = level.characterStart.front().Get();
  camera.OnStartLevelTunnelix(level.characterTarget.Get());
  return world;
}

void BM_EscapeSecond(benchmark::State& state) {
  auto world = EscapeWorld();
  world->RunFor(2.0);  // past the start: everybody is running
  for (auto _ : state) world->RunFor(1.0);
  state.SetLabel("one second of game time, 8 prisoners");
}
BENCHMARK(BM_EscapeSecond)->Unit(benchmark::kMillisecond);

void BM_LevelSecond(benchmark::State& state) {
  auto world = PinPullLevelWorld(static_cast<int>(state.range(0)));
  world->RunFor(3.0);
  for (auto _ : state) world->RunFor(1.0);
  state.SetLabel("pull-the-pin yardstick: one second of game time");
}
BENCHMARK(BM_LevelSecond)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
