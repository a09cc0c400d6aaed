// Liquids in a level-sized scene: 600 water particles in an upper chamber and 400 lava in a
// lower one, both released by pulling their pins, pour onto each other until the stone
// settles. Measured: milliseconds per fixed step (physics and the liquid rules) and simulated
// seconds per wall second, against a bare Box2D world with the same bodies and walls stepped
// in turn, whose twins turn to stone with ours (see Twins).
//   build/release/bench/liquid_bench   (pin it to one core: taskset -c N)
#include <algorithm>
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

constexpr float kDt = 0.02f;            // the game's fixed step
constexpr int kSteps = 500;             // 10 simulated seconds: pour, meet, settle
constexpr int kPullStep = 10;           // the pins go after 0.2 s
constexpr float kRadius = 0.08f;        // filler spacing (the particles' solid radius)
constexpr float kTriggerRadius = 0.1f;  // the particle's trigger, solid once it is stone
constexpr float kPinSpeed = 9;          // a pulled pin slides out at this speed
constexpr int kPinSlideSteps = 30;      // for 0.6 s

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

// The game's world (the shipped particle templates, their rules, the liquid grid) and beside
// it the same bodies in a bare Box2D world, stepped in turn. A bare twin has its particle's
// solid circle, mass, drag and friction; when a particle of ours turns to stone, its twin gets
// what the stone has before its next step: the trigger circle made solid, the stone's
// friction, twice the gravity. So both worlds simulate the same bodies all the way down.
struct Twins {
  std::unique_ptr<engine::World> game = GameWorld();
  b2World bare{{0, -9.81f}};
  std::vector<engine::Rigidbody2D*> pins;
  std::vector<b2Body*> barePins;
  std::vector<game::pinpull::Unit*> units;
  std::vector<b2Body*> twins;
  std::vector<bool> stone;

  Twins() {
    for (const Box& b : kWalls) {
      AddBox(*game, b, "Wall", false);
      BareBox(b, b2_staticBody);
    }
    for (const Box& b : {kWaterPin, kLavaPin}) {
      pins.push_back(AddBox(*game, b, "Pin", true));
      barePins.push_back(BareBox(b, b2_kinematicBody));
    }
    Fill(*game, LiquidKind::Water, 600, kWaterAt, kWaterSize);
    Fill(*game, LiquidKind::Lava, 400, kLavaAt, kLavaSize);
    game->StepHeadless();  // the fillers pour
    const int lava = game->layers().NameToLayer("Lava");
    for (auto* u : game->FindObjectsOfType<game::pinpull::Unit>()) {
      auto* rb = u->gameObject().GetComponent<engine::Rigidbody2D>();
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      Vec2 p = u->transform().position();
      def.position = {p.x, p.y};
      def.linearDamping = rb->linearDrag;
      b2Body* b = bare.CreateBody(&def);
      b2CircleShape c;
      c.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1;
      fd.friction = u->gameObject().layer() == lava ? 0.1f : 0;
      b->CreateFixture(&fd);
      b2MassData md{rb->mass, {0, 0}, 0};
      b->SetMassData(&md);
      units.push_back(u);
      twins.push_back(b);
    }
    stone.assign(units.size(), false);
  }
  b2Body* BareBox(const Box& b, b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    def.position = {b.center.x, b.center.y};
    b2Body* body = bare.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(b.size.x / 2, b.size.y / 2);
    body->CreateFixture(&shape, 0);
    return body;
  }
  void SetPinSpeed(float v) {
    for (auto* p : pins) p->SetVelocity({v, 0});
    for (auto* p : barePins) p->SetLinearVelocity({v, 0});
  }
  // The stone ours made since the last call, given to the twins.
  void MirrorStone() {
    for (size_t i = 0; i < units.size(); ++i) {
      if (stone[i] || !units[i]->isStone()) continue;
      stone[i] = true;
      b2Body* b = twins[i];
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(0.8f);
      b2CircleShape c;
      c.m_radius = kTriggerRadius;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 0;
      fd.friction = 0.8f;
      b->CreateFixture(&fd);
      b->SetGravityScale(game::pinpull::Unit::kStoneGravityScale);
    }
  }
  int stones() const { return int(std::count(stone.begin(), stone.end(), true)); }
};

// Wall seconds of the whole pour, ours and bare, each stepped in turn.
struct Run {
  double game = 0, bare = 0;
  int stones = 0;
};
Run PourBoth() {
  Twins t;
  Run run;
  for (int s = 0; s < kSteps; ++s) {
    if (s == kPullStep) t.SetPinSpeed(kPinSpeed);
    if (s == kPullStep + kPinSlideSteps) t.SetPinSpeed(0);
    auto t0 = std::chrono::steady_clock::now();
    t.game->Step(kDt);  // one frame of one fixed step: FixedUpdate, physics, contacts, Update
    auto t1 = std::chrono::steady_clock::now();
    t.bare.Step(kDt, 8, 3);
    auto t2 = std::chrono::steady_clock::now();
    run.game += Seconds(t1 - t0);
    run.bare += Seconds(t2 - t1);
    t.MirrorStone();
  }
  run.stones = t.stones();
  return run;
}

void BM_WaterAndLavaPourUntilTheStoneSettles(benchmark::State& state) {
  double game = 0, bare = 0;
  int stones = 0, runs = 0;
  for (auto _ : state) {
    Run r = PourBoth();
    game += r.game;
    bare += r.bare;
    stones = r.stones;
    ++runs;
    state.SetIterationTime(r.game);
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
