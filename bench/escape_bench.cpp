// Cost of a prison-escape level headless: one second of game time with eight prisoners running,
// queueing, waiting and jumping steps along a long course (their probes, bodies, skeletons and
// the manager's camera target), next to the pull-the-pin yardstick BM_LevelSecond/3 in the same
// run. The goal: an escape second costs at most twice the pull-the-pin one.
//
// BM_LavaMeetsWater: 300 lava drops and 300 water drops (the shipped LavaDrop and WaterDrop)
// held apart in a box by a divider that goes at the first timed step, so the pools run into
// each other and turn to stone by the mode's rules while timed. Beside them, stepped in turn,
// the same bodies in a bare Box2D world: one circle per drop (its solid check circle, same mass,
// drag and fixed rotation), and when a drop of ours turns to stone its bare twin gets the same
// wider solid circle, friction and gravity before its next step. The goal: ours costs at most
// 1.5x the bare world.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "PinPullBenchWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/kit/FollowCamera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "modes/escape/EscapeMode.h"
#include "modes/escape/LevelController.h"
#include "modes/escape/LiquidUnit.h"
#include "modes/escape/TunnelixManager.h"
#include "shell/CameraManager.h"
#include "ui/UiComponents.h"

namespace {

constexpr int kPrisoners = 8;
constexpr float kCourse = 1200;   // long enough that nobody reaches its end while measured
constexpr float kStepEvery = 12;  // a 0.5 step to jump, every so many units

// A world with the escape mode's services and components, and nothing placed.
std::unique_ptr<engine::World> EscapeServicesWorld() {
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
  return world;
}

std::unique_ptr<engine::World> EscapeWorld() {
  auto world = EscapeServicesWorld();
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

// ---------------------------------------------------------------- lava meets water

constexpr int kDropsEach = 300;
constexpr float kBoxWidth = 8;
constexpr float kSpacing = 0.2f;  // drops start in rows this far apart
constexpr int kSettleSteps = 150;
constexpr int kTimedSteps = 300;
constexpr float kCheckRadius = 0.09f;  // the drop's solid circle (its "Check" child)
constexpr float kDropRadius = 0.13f;   // its trigger, solid once it is stone
constexpr float kDropMass = 0.03f;
constexpr float kDropDrag = 0.4f;

struct Box {
  engine::Vec2 center, size;
};
// Floor, two walls, and the divider (last) that keeps the pools apart until the timed steps.
const Box kBox[] = {{{0, -0.25f}, {kBoxWidth + 1, 0.5f}},
                    {{-kBoxWidth / 2 - 0.25f, 6}, {0.5f, 12}},
                    {{kBoxWidth / 2 + 0.25f, 6}, {0.5f, 12}},
                    {{0, 6}, {0.1f, 12}}};

// Drop i's start: water fills the left half row by row, lava the right half.
engine::Vec2 DropStart(int i) {
  bool lava = i >= kDropsEach;
  int k = lava ? i - kDropsEach : i;
  int perRow = static_cast<int>((kBoxWidth / 2 - 0.3f) / kSpacing);
  float x0 = lava ? 0.2f : -kBoxWidth / 2 + 0.15f;
  // A little deterministic jitter: perfectly stacked circles would stand as columns.
  float jitter = float((k * 7919) % 13 - 6) * 0.004f;
  return {x0 + float(k % perRow) * kSpacing + jitter, 0.2f + float(k / perRow) * kSpacing};
}

struct BareDrops {
  b2World world{{0, -9.81f}};
  std::vector<b2Body*> drops;
  std::vector<bool> stone;
  b2Body* divider = nullptr;
  BareDrops() {
    for (const Box& w : kBox) {
      b2BodyDef def;
      def.position = {w.center.x, w.center.y};
      b2Body* b = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(w.size.x / 2, w.size.y / 2);
      b->CreateFixture(&box, 0);
      divider = b;
    }
    for (int i = 0; i < 2 * kDropsEach; ++i) {
      engine::Vec2 p = DropStart(i);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {p.x, p.y};
      def.linearDamping = kDropDrag;
      def.fixedRotation = true;
      b2Body* b = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kCheckRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.friction = 0.1f;
      b->CreateFixture(&fd);
      b2MassData md{kDropMass, {0, 0}, 0};
      b->SetMassData(&md);
      drops.push_back(b);
    }
    stone.assign(drops.size(), false);
  }
  // Drop i became stone in our world: its trigger circle turned solid, heavier, rougher.
  void TurnToStone(size_t i) {
    stone[i] = true;
    b2Body* b = drops[i];
    b2CircleShape circle;
    circle.m_radius = kDropRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 0;
    fd.friction = 0.8f;
    b->CreateFixture(&fd);
    b2MassData md{kDropMass, {0, 0}, 0};
    b->SetMassData(&md);
    b->SetGravityScale(game::escape::LiquidUnit::kStoneGravityScale);
  }
  void Step(float dt) { world.Step(dt, 8, 3); }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double P99(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(double(v.size()) * 0.99))];
}

void BM_LavaMeetsWater(benchmark::State& state) {
  auto world = EscapeServicesWorld();
  auto& root = world->CreateGameObject("Pool");
  std::vector<engine::GameObject*> walls;
  for (const Box& w : kBox) {
    auto& go = world->CreateGameObject("Wall", &root.transform());
    go.transform().SetPosition(w.center);
    go.AddComponent<engine::BoxCollider2D>().SetSize(w.size);
    walls.push_back(&go);
  }
  std::vector<game::escape::LiquidUnit*> units;
  for (int i = 0; i < 2 * kDropsEach; ++i) {
    const char* path = i < kDropsEach ? "Tunnelix/Objects/WaterDrop" : "Tunnelix/Objects/LavaDrop";
    engine::GameObject* drop = world->Instantiate(path, &root.transform());
    drop->transform().SetPosition(DropStart(i));
    units.push_back(drop->GetComponent<game::escape::LiquidUnit>());
  }
  BareDrops bare;
  const float dt = world->time().fixedDeltaTime;
  for (int i = 0; i < kSettleSteps; ++i) {
    world->Step(dt);
    bare.Step(dt);
  }
  // The divider goes: the pools meet while timed. The settled pools have fallen asleep, and
  // a wall going away wakes nothing, so both worlds wake their drops (a pin pulled in a level
  // wakes what rests on it the same way).
  walls.back()->Destroy();
  bare.world.DestroyBody(bare.divider);
  for (auto* u : units)
    if (auto* rb = u->GetComponent<engine::Rigidbody2D>()) rb->WakeUp();
  for (b2Body* b : bare.drops) b->SetAwake(true);
  std::vector<double> ours, theirs;
  auto millis = [](auto&& fn) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  for (auto _ : state) {
    ours.push_back(millis([&] { world->Step(dt); }));
    for (size_t i = 0; i < units.size(); ++i)
      if (units[i] && units[i]->isStone && !bare.stone[i]) bare.TurnToStone(i);
    theirs.push_back(millis([&] { bare.Step(dt); }));
    state.SetIterationTime(ours.back() / 1000.0);
  }
  int stone = 0;
  for (auto* u : units) stone += u && u->isStone;
  state.counters["stone"] = stone;
  state.counters["ours_median_ms"] = Median(ours);
  state.counters["bare_median_ms"] = Median(theirs);
  state.counters["ratio_median"] = Median(ours) / Median(theirs);
  state.counters["ratio_p99"] = P99(ours) / P99(theirs);
  state.SetLabel("one fixed step, 300 lava + 300 water meeting; ours vs bare Box2D");
}
BENCHMARK(BM_LavaMeetsWater)
    ->Iterations(kTimedSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
