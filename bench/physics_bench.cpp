// Liquid cost: a box of resting circle particles stepped by (a) bare Box2D and (b) our
// physics world with the liquid rules running (half water, half lava, one electrified
// particle; stays delivered every step through the particle grid). (c) is the same world as
// (b) with every particle trigger handed to Box2D as a sensor instead, to show what the grid
// saves. Each run settles the piles first, then times single steps of (a) and (b) in turn,
// so both see the same machine load; the table at the end gives median and 99th-percentile
// step times and the ratios. The stirred runs repeat (a) and (b) with a paddle sweeping
// through the water, so the particles never rest.
//
// The divider between water and lava goes at the first timed step, so the pools run into
// each other and turn to stone by the rules while timed: the stone path (a trigger turning
// solid, tags changing) is measured too. When a particle of (b) turns to stone, its twin in
// (a) gets the same solid circle before its next step, so both worlds keep simulating the
// same bodies. A third stirred run keeps the divider, timing the liquid alone.
//
// Sleeping is off in every world: a resting pile would otherwise fall asleep and the bare
// world would cost nothing, while liquids in a level must keep reacting every step.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kRadius = 0.1f;          // solid particle
constexpr float kTriggerRadius = 0.12f;  // the particle's trigger, a little wider
constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 250;
constexpr int kTimedSteps = 300;
constexpr float kBoxWidth = 8.0f;

// Where particle i starts: rows in the box, left half first, with a little jitter so the
// columns collapse into a pile as a poured liquid would.
std::vector<b2Vec2> StartPositions(int n) {
  std::vector<b2Vec2> out;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
  int perRow = static_cast<int>((kBoxWidth * 0.5f - 0.2f) / (2 * kRadius + 0.01f));
  for (int i = 0; i < n; ++i) {
    bool right = i >= n / 2;
    int k = right ? i - n / 2 : i;
    int row = k / perRow, col = k % perRow;
    float x0 = right ? 0.1f : -kBoxWidth * 0.5f;
    out.push_back({x0 + 0.15f + col * (2 * kRadius + 0.01f) + jitter(rng),
                   0.15f + row * (2 * kRadius + 0.01f) + jitter(rng)});
  }
  return out;
}

// The container: floor, two walls and a divider keeping water and lava apart.
struct Wall {
  b2Vec2 center, half;
};
const Wall kWalls[] = {{{0, -0.25f}, {kBoxWidth * 0.5f + 0.5f, 0.25f}},
                       {{-kBoxWidth * 0.5f - 0.25f, 10}, {0.25f, 10}},
                       {{kBoxWidth * 0.5f + 0.25f, 10}, {0.25f, 10}},
                       {{0, 10}, {0.05f, 10}}};

// The stirring paddle: it sweeps the water half right and back, 3 m each way at 1 m/s.
const b2Vec2 kPaddleStart{-3.5f, 0.6f};
const b2Vec2 kPaddleHalf{0.1f, 0.5f};
constexpr int kStrokeSteps = 150;
float PaddleSpeed(int step) { return (step / kStrokeSteps) % 2 == 0 ? 1.0f : -1.0f; }

struct Stats {
  double median = 0, p99 = 0;
};
std::map<std::string, Stats> gResults;  // bench-only table, filled as the runs finish
std::map<std::string, int> gStone;      // particles of (b) that ended as stone, by run

Stats Summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  Stats s;
  s.median = ms[ms.size() / 2];
  s.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  return s;
}

// ---------------------------------------------------------------- (a) bare Box2D

struct BareWorld {
  b2World world{{0, -9.81f}};
  std::vector<b2Body*> particles;
  b2Body* divider = nullptr;
  explicit BareWorld(int n) {
    world.SetAllowSleeping(false);
    for (const Wall& w : kWalls) {
      b2BodyDef def;
      def.position = w.center;
      b2Body* b = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(w.half.x, w.half.y);
      b->CreateFixture(&box, 0);
      divider = b;  // the last wall
    }
    for (b2Vec2 p : StartPositions(n)) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = p;
      b2Body* b = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.friction = 0.1f;
      b->CreateFixture(&fd);
      particles.push_back(b);
    }
  }
  void RemoveDivider() {
    world.DestroyBody(divider);
    divider = nullptr;
  }
  // Particle i turned to stone in (b): its trigger circle is solid now (massless, as it is).
  void TurnToStone(size_t i) {
    b2CircleShape circle;
    circle.m_radius = kTriggerRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 0;
    fd.friction = 0.1f;
    particles[i]->CreateFixture(&fd);
  }
  b2Body* paddle = nullptr;
  // A kinematic paddle standing in the water half, for the stirred runs.
  void AddPaddle() {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = kPaddleStart;
    paddle = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(kPaddleHalf.x, kPaddleHalf.y);
    paddle->CreateFixture(&box, 0);
  }
  void Step() { world.Step(kDt, 8, 3); }
};

// ---------------------------------------------------------------- (b) our world + rules

// The liquid rules as game code writes them: read the other particle's tag every step.
class LiquidRule : public Component {
 public:
  bool lava = false;
  bool isStone = false;
  bool isElectric = false;
  GameObject* check = nullptr;  // the tagged child
  int stoneContacts = 0;

  void OnTriggerStay2D(Collider2D& other) override {
    if (isStone) return;
    const GameObject& go = other.gameObject();
    if (lava) {
      if (go.CompareTag("Stone") || go.CompareTag("Water")) ChangeStone();
      return;
    }
    if (go.CompareTag("Stone") || go.CompareTag("Larva")) {
      ChangeStone();
      return;
    }
    if (go.CompareTag("Electric") && !isElectric) {
      isElectric = true;
      check->SetTag("Electric");
    }
  }
  void ChangeStone() {
    isStone = true;
    ++stoneContacts;
    GetComponent<CircleCollider2D>()->SetTrigger(false);
    check->SetTag("Stone");
  }
};

struct WrapperWorld {
  std::unique_ptr<World> world;
  PhysicsWorld* physics = nullptr;
  std::vector<LiquidRule*> rules;
  GameObject* divider = nullptr;

  WrapperWorld(int n, bool fastPath) {
    world = std::make_unique<World>();
    PhysicsSettings settings;
    settings.allowSleep = false;
    physics = &world->AddSystem<PhysicsWorld>(*world, settings);
    int i = 0;
    for (const Wall& w : kWalls) {
      GameObject& go = world->CreateGameObject("Wall" + std::to_string(i++));
      go.transform().SetPosition({w.center.x, w.center.y});
      go.AddComponent<BoxCollider2D>().SetSize({w.half.x * 2, w.half.y * 2});
      divider = &go;  // the last wall
    }
    auto starts = StartPositions(n);
    for (int k = 0; k < n; ++k) {
      bool lava = k >= n / 2;
      GameObject& go = world->CreateGameObject(lava ? "Lava" : "Water");
      go.transform().SetPosition({starts[size_t(k)].x, starts[size_t(k)].y});
      auto& rb = go.AddComponent<Rigidbody2D>();
      rb.useAutoMass = true;
      rb.SetDrag(0, 0);  // as the bare bodies
      auto& trigger = go.AddComponent<CircleCollider2D>();
      trigger.radius = kTriggerRadius;
      trigger.isTrigger = true;
      trigger.density = 0;
      trigger.liquidParticle = fastPath;
      trigger.material.friction = 0.1f;
      trigger.Refresh();
      GameObject& check = world->CreateGameObject("Check", &go.transform());
      check.SetTag(lava ? "Larva" : (k == 0 ? "Electric" : "Water"));
      auto& solid = check.AddComponent<CircleCollider2D>();
      solid.radius = kRadius;
      solid.liquidParticle = fastPath;
      solid.material.friction = 0.1f;
      solid.Refresh();
      auto& rule = go.AddComponent<LiquidRule>();
      rule.lava = lava;
      rule.check = &check;
      rule.isElectric = k == 0;
      rules.push_back(&rule);
    }
  }
  Rigidbody2D* paddle = nullptr;
  void AddPaddle() {
    GameObject& go = world->CreateGameObject("Paddle");
    go.transform().SetPosition({kPaddleStart.x, kPaddleStart.y});
    paddle = &go.AddComponent<Rigidbody2D>();
    paddle->SetBodyType(RigidbodyType2D::Kinematic);
    go.AddComponent<BoxCollider2D>().SetSize({kPaddleHalf.x * 2, kPaddleHalf.y * 2});
  }
  void RemoveDivider() { divider->SetActive(false); }
  void Step() { physics->PhysicsStep(*world, kDt); }
};

// Gives (a) the stone that (b) made since the last call.
void MirrorStone(const WrapperWorld& ours, BareWorld& bare, std::vector<bool>& mirrored) {
  for (size_t i = 0; i < ours.rules.size(); ++i)
    if (ours.rules[i]->isStone && !mirrored[i]) {
      mirrored[i] = true;
      bare.TurnToStone(i);
    }
}

template <class Fn>
double Millis(Fn&& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void Report(benchmark::State& state, const WrapperWorld& w) {
  int electric = 0, stone = 0;
  for (auto* r : w.rules) {
    electric += r->isElectric;
    stone += r->isStone;
  }
  state.counters["electrified"] = electric;
  state.counters["stone"] = stone;
  state.counters["pairs"] = static_cast<double>(w.physics->liquidPairCount());
}

// (a) and (b) stepped in turn; the iteration time is (b)'s. Stirred, a paddle sweeps the
// water in both worlds: particles keep moving, so the grid re-places them (or rebuilds)
// every step and more pairs begin and end.
void RunAgainstBare(benchmark::State& state, bool stirred, bool stone) {
  const int n = static_cast<int>(state.range(0));
  BareWorld bare(n);
  WrapperWorld ours(n, true);
  if (stirred) {
    bare.AddPaddle();
    ours.AddPaddle();
  }
  for (int i = 0; i < kSettleSteps; ++i) {
    bare.Step();
    ours.Step();
  }
  if (stone) {
    bare.RemoveDivider();
    ours.RemoveDivider();
  }
  std::vector<bool> mirrored(ours.rules.size(), false);
  std::vector<double> a, b;
  int step = 0;
  for (auto _ : state) {
    if (stirred) {
      float v = PaddleSpeed(step++);
      bare.paddle->SetLinearVelocity({v, 0});
      ours.paddle->SetVelocity({v, 0});
    }
    a.push_back(Millis([&] { bare.Step(); }));
    b.push_back(Millis([&] { ours.Step(); }));
    state.SetIterationTime(b.back() / 1000.0);
    MirrorStone(ours, bare, mirrored);
  }
  Stats sa = Summarise(a), sb = Summarise(b);
  const std::string prefix = std::string(stirred ? "stirred-" : "") + (stone ? "" : "apart-");
  gResults[prefix + "bare/" + std::to_string(n)] = sa;
  gResults[prefix + "wrapper/" + std::to_string(n)] = sb;
  state.counters["bare_median_ms"] = sa.median;
  state.counters["ours_median_ms"] = sb.median;
  state.counters["ratio_median"] = sb.median / sa.median;
  state.counters["ratio_p99"] = sb.p99 / sa.p99;
  Report(state, ours);
  gStone[prefix + std::to_string(n)] = int(state.counters["stone"]);
}
void BM_LiquidRulesAgainstBareBox2D(benchmark::State& state) { RunAgainstBare(state, false, true); }
void BM_StirredPoolAgainstBareBox2D(benchmark::State& state) { RunAgainstBare(state, true, true); }
// The stirred pool with the divider kept: liquid only, no stone, every timed step.
void BM_StirredApartAgainstBareBox2D(benchmark::State& state) {
  RunAgainstBare(state, true, false);
}

// (c): the same world with Box2D sensors for the particle triggers.
void BM_WrapperWithBox2DSensors(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  WrapperWorld w(n, false);
  for (int i = 0; i < kSettleSteps; ++i) w.Step();
  w.RemoveDivider();  // as (a) and (b)
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(Millis([&] { w.Step(); }));
    state.SetIterationTime(ms.back() / 1000.0);
  }
  gResults["sensors/" + std::to_string(n)] = Summarise(ms);
  state.counters["median_ms"] = Summarise(ms).median;
  Report(state, w);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {150, 250, 500, 1000, 1500}) b->Arg(n);
  b->Iterations(kTimedSteps)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LiquidRulesAgainstBareBox2D)->Apply(Sizes);
BENCHMARK(BM_StirredPoolAgainstBareBox2D)->Apply(Sizes);
BENCHMARK(BM_StirredApartAgainstBareBox2D)->Apply(Sizes);
BENCHMARK(BM_WrapperWithBox2DSensors)->Apply(Sizes);

void PrintTable() {
  auto table = [](const char* title, const std::string& prefix, bool sensors) {
    std::printf("\n%s\n%6s | %9s %9s | %9s %9s | %7s %7s | %6s", title, "N", "bare med", "bare p99",
                "ours med", "ours p99", "ratio", "ratio99", "stone");
    if (sensors) std::printf(" | %9s %9s", "sens med", "sens/bare");
    std::printf("\n");
    for (int n : {150, 250, 500, 1000, 1500}) {
      auto key = [&](const char* k) { return prefix + k + "/" + std::to_string(n); };
      if (!gResults.count(key("bare")) || !gResults.count(key("wrapper"))) continue;
      Stats a = gResults[key("bare")], b = gResults[key("wrapper")];
      std::printf("%6d | %9.3f %9.3f | %9.3f %9.3f | %7.2f %7.2f | %6d", n, a.median, a.p99,
                  b.median, b.p99, b.median / a.median, b.p99 / a.p99,
                  gStone[prefix + std::to_string(n)]);
      if (sensors) {
        Stats c = gResults.count(key("sensors")) ? gResults[key("sensors")] : Stats{};
        std::printf(" | %9.3f %9.2f", c.median, c.median / a.median);
      }
      std::printf("\n");
    }
  };
  table("resting pool", "", true);
  table("stirred pool", "stirred-", false);
  table("stirred pool, divider kept (liquid only, no stone)", "stirred-apart-", false);
  auto growth = [&](const char* k) {
    std::string lo = std::string(k) + "/150", hi = std::string(k) + "/1500";
    return gResults.count(lo) && gResults.count(hi) ? gResults[hi].median / gResults[lo].median
                                                    : 0.0;
  };
  double ga = growth("bare"), gb = growth("wrapper");
  if (ga > 0 && gb > 0)
    std::printf("growth cost(1500)/cost(150): bare %.2f, ours %.2f (ours/bare %.2f)\n", ga, gb,
                gb / ga);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
