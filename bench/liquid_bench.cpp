// Liquids in a level-sized scene: 600 water particles in an upper chamber and 400 lava in a
// lower one, both released by pulling their pins, pour onto each other until the stone
// settles. Measured: milliseconds per fixed step (physics and the liquid rules) and simulated
// seconds per wall second, against a bare Box2D world with the same bodies and walls.
//   build/release/bench/liquid_bench   (pin it to one core: taskset -c N)
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "PinPullBenchWorld.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/LiquidFiller.h"
#include "modes/pinpull/Unit.h"

namespace {

using engine::Vec2;
using game::pinpull::LiquidKind;

constexpr float kDt = 0.02f;        // the game's fixed step
constexpr int kSteps = 500;         // 10 simulated seconds: pour, meet, settle
constexpr int kPullStep = 10;       // the pins go after 0.2 s
constexpr float kRadius = 0.08f;    // filler spacing (the particles' solid radius)
constexpr float kPinSpeed = 9;      // a pulled pin slides out at this speed
constexpr int kPinSlideSteps = 30;  // for 0.6 s

struct Box {
  Vec2 center, size;
};
// Walls of a 9 x 16 level: floor, sides, a shelf under the water chamber with a gap the
// water pin closes, and the lava chamber's pin.
const Box kWalls[] = {{{0, -0.1f}, {9.4f, 0.2f}},   {{-4.6f, 8}, {0.2f, 16}},
                      {{4.6f, 8}, {0.2f, 16}},      {{-2.5f, 9.9f}, {4.0f, 0.2f}},
                      {{3.2f, 9.9f}, {2.6f, 0.2f}}, {{-1.0f, 4.5f}, {0.2f, 9.0f}}};
const Box kWaterPin{{0.7f, 9.9f}, {1.2f, 0.16f}};  // closes the gap under the water
const Box kLavaPin{{1.6f, 5.0f}, {5.6f, 0.16f}};   // holds the lava up on the right
const Vec2 kWaterAt{0, 12.0f}, kWaterSize{4.0f, 3.9f};
const Vec2 kLavaAt{1.7f, 6.4f}, kLavaSize{4.0f, 2.6f};

std::unique_ptr<engine::World> GameWorld() { return PinPullServicesWorld(); }

engine::Rigidbody2D* AddBox(engine::World& w, const Box& b, const char* layer, bool kinematic) {
  auto& go = w.CreateGameObject("Box");
  go.SetLayer(w.layers().NameToLayer(layer));
  go.transform().SetPosition(b.center);
  engine::Rigidbody2D* body = nullptr;
  if (kinematic) {
    body = &go.AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
  }
  auto& c = go.AddComponent<engine::BoxCollider2D>();
  c.size = b.size;
  c.Refresh();
  return body;
}

void Fill(engine::World& w, LiquidKind kind, int count, Vec2 at, Vec2 size) {
  auto& go = w.CreateGameObject("Filler");
  go.transform().SetPosition(at);
  auto& f = go.AddComponent<game::pinpull::LiquidFiller>();
  f.kind = kind;
  f.count = count;
  f.size = size;
  f.radius = kRadius;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The game's world: the shipped particle templates, their rules, the liquid grid.
double RunGame(int& stones) {
  auto w = GameWorld();
  for (const Box& b : kWalls) AddBox(*w, b, "Wall", false);
  engine::Rigidbody2D* pins[] = {AddBox(*w, kWaterPin, "Pin", true),
                                 AddBox(*w, kLavaPin, "Pin", true)};
  Fill(*w, LiquidKind::Water, 600, kWaterAt, kWaterSize);
  Fill(*w, LiquidKind::Lava, 400, kLavaAt, kLavaSize);
  w->StepHeadless();  // the fillers pour
  auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) {
    if (s == kPullStep)
      for (auto* p : pins) p->SetVelocity({kPinSpeed, 0});
    if (s == kPullStep + kPinSlideSteps)
      for (auto* p : pins) p->SetVelocity({0, 0});
    w->Step(kDt);  // one frame of one fixed step: FixedUpdate, physics, contacts, Update
  }
  double wall = Seconds(std::chrono::steady_clock::now() - start);
  stones = 0;
  for (auto* u : w->FindObjectsOfType<game::pinpull::Unit>()) stones += u->isStone();
  return wall;
}

// The same bodies in a bare Box2D world: circles of the particles' solid radius, no rules.
double RunBare() {
  b2World world({0, -9.81f});
  auto box = [&](const Box& b, b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    def.position = {b.center.x, b.center.y};
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(b.size.x / 2, b.size.y / 2);
    body->CreateFixture(&shape, 0);
    return body;
  };
  for (const Box& b : kWalls) box(b, b2_staticBody);
  b2Body* pins[] = {box(kWaterPin, b2_kinematicBody), box(kLavaPin, b2_kinematicBody)};
  auto fill = [&](int count, Vec2 at, Vec2 size) {
    game::pinpull::LiquidFiller slots;
    slots.count = count;
    slots.size = size;
    slots.radius = kRadius;
    for (int i = 0; i < count; ++i) {
      Vec2 p = at + slots.Slot(i);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.position = {p.x, p.y};
      b2Body* b = world.CreateBody(&def);
      b2CircleShape c;
      c.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1;
      fd.friction = 0.05f;
      b->CreateFixture(&fd);
    }
  };
  fill(600, kWaterAt, kWaterSize);
  fill(400, kLavaAt, kLavaSize);
  auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) {
    if (s == kPullStep)
      for (auto* p : pins) p->SetLinearVelocity({kPinSpeed, 0});
    if (s == kPullStep + kPinSlideSteps)
      for (auto* p : pins) p->SetLinearVelocity({0, 0});
    world.Step(kDt, 8, 3);
  }
  return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_WaterAndLavaPourUntilTheStoneSettles(benchmark::State& state) {
  double game = 0, bare = 0;
  int stones = 0, runs = 0;
  for (auto _ : state) {
    game += RunGame(stones);
    bare += RunBare();
    ++runs;
    state.SetIterationTime(game / runs);
  }
  double gameMs = game / runs / kSteps * 1000, bareMs = bare / runs / kSteps * 1000;
  state.counters["ms_per_step"] = gameMs;
  state.counters["bare_ms_per_step"] = bareMs;
  state.counters["vs_bare"] = gameMs / bareMs;
  state.counters["x_real_time"] = (kDt * 1000) / gameMs;
  state.counters["stone_particles"] = stones;
}

}  // namespace

BENCHMARK(BM_WaterAndLavaPourUntilTheStoneSettles)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
