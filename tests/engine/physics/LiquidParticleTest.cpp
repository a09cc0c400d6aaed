// Liquid particles: their trigger overlaps come from the physics world's grid, through the
// same callbacks and in the same pairs Box2D sensors would give, against other particles
// and against ordinary colliders; queries still find them; rules spread through a pool.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/core/GameObject.h"

using namespace engine;
using namespace physicstest;

namespace {

// A particle as a level authors it: a body with a trigger circle, and a tagged child with
// the solid circle.
GameObject& Particle(PhysicsTestWorld& t, const std::string& name, Vec2 pos, bool fastPath,
                     const std::string& tag = "Water") {
  GameObject& go = t.world().CreateGameObject(name);
  go.transform().SetPosition(pos);
  go.AddComponent<Rigidbody2D>();
  auto& trigger = go.AddComponent<CircleCollider2D>();
  trigger.radius = 0.12f;
  trigger.isTrigger = true;
  trigger.liquidParticle = fastPath;
  trigger.Refresh();
  GameObject& check = t.world().CreateGameObject("Check" + name.substr(1), &go.transform());
  check.SetTag(tag);
  auto& solid = check.AddComponent<CircleCollider2D>();
  solid.radius = 0.1f;
  solid.liquidParticle = fastPath;
  solid.Refresh();
  return go;
}

int SensorContacts(PhysicsWorld& p) {
  int n = 0;
  for (b2Contact* c = p.box2d().GetContactList(); c; c = c->GetNext())
    n += c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  return n;
}

}  // namespace

TEST(LiquidParticles, OverlapsComeThroughTriggerCallbacksWithoutBox2DSensors) {
  PhysicsTestWorld t;
  t.physics().SetGravity({0, 0});
  GameObject& a = Particle(t, "P1", {0, 0}, true);
  GameObject& b = Particle(t, "P2", {0.21f, 0}, true);
  std::vector<std::string> journal;
  t.Listen(a, journal, "P1 ");
  t.Listen(b, journal, "P2 ");
  t.Steps(1);
  // Triggers overlap each other and each other's solid circle (0.21 < 0.12 + 0.12 and
  // < 0.12 + 0.1); the solid circles do not touch. The body's object hears all three pairs.
  auto p1 = Only(journal, "P1 TriggerEnter");
  std::sort(p1.begin(), p1.end());
  EXPECT_EQ(p1, std::vector<std::string>(
                    {"P1 TriggerEnter:Check2", "P1 TriggerEnter:P2", "P1 TriggerEnter:P2"}));
  EXPECT_EQ(Only(journal, "P2 TriggerEnter").size(), 3u);
  EXPECT_EQ(SensorContacts(t.physics()), 0);
  EXPECT_TRUE(a.GetComponent<CircleCollider2D>()->IsTouching(*b.GetComponent<CircleCollider2D>()));
  journal.clear();
  t.Steps(2);
  EXPECT_EQ(Only(journal, "P1 TriggerStay").size(), 6u);
  journal.clear();
  b.transform().SetPosition({3, 0});
  t.Steps(1);
  EXPECT_EQ(Only(journal, "P1 TriggerExit").size(), 3u);
  EXPECT_EQ(Only(journal, "P2 TriggerExit").size(), 3u);
  EXPECT_TRUE(Only(journal, "P1 TriggerStay").empty());
}

TEST(LiquidParticles, GridFindsTheSamePairsAsBox2DSensors) {
  auto run = [](bool fastPath) {
    PhysicsTestWorld t;
    t.physics().SetGravity({0, 0});
    // A lattice just wider than the solid circles, jittered so that some trigger-to-solid
    // pairs overlap and some do not; nothing moves, so both ways see the same geometry.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> jitter(-0.004f, 0.004f);
    std::vector<std::string> journal;
    t.StaticBox("Wall", {0, -0.2f}, {2, 0.2f});
    for (int i = 0; i < 40; ++i) {
      Vec2 at{0.215f * static_cast<float>(i % 8) + jitter(rng),
              0.215f * static_cast<float>(i / 8) + 0.1f + jitter(rng)};
      GameObject& p = Particle(t, "P" + std::to_string(i), at, fastPath);
      t.Listen(p, journal, "P" + std::to_string(i) + " ");
    }
    t.Steps(1);
    auto enters = Only(journal, "");
    std::vector<std::string> out;
    for (auto& l : enters)
      if (l.find("TriggerEnter") != std::string::npos) out.push_back(l);
    std::sort(out.begin(), out.end());
    return out;
  };
  auto grid = run(true), sensors = run(false);
  EXPECT_GT(grid.size(), 40u);
  EXPECT_EQ(grid, sensors);
}

TEST(LiquidParticles, AParticleTriggerMeetsOrdinaryColliders) {
  PhysicsTestWorld t;
  t.physics().SetGravity({0, 0});
  GameObject& drop = Particle(t, "P1", {0, 0}, true);
  GameObject& hero = t.DynamicBox("Hero", {0.515f, 0}, {0.8f, 0.8f});  // clear of the solid
  hero.SetTag("Player");
  std::vector<std::string> journal;
  t.Listen(drop, journal, "drop ");
  t.Listen(hero, journal, "hero ");
  t.Steps(1);
  EXPECT_EQ(Only(journal, "drop TriggerEnter"),
            std::vector<std::string>({"drop TriggerEnter:Hero"}));
  EXPECT_EQ(Only(journal, "hero TriggerEnter"), std::vector<std::string>({"hero TriggerEnter:P1"}));
  journal.clear();
  hero.SetActive(false);
  t.Steps(1);
  EXPECT_EQ(journal, std::vector<std::string>({"drop TriggerExit:Hero"}));
}

TEST(LiquidParticles, QueriesFindParticleTriggers) {
  PhysicsTestWorld t;
  t.physics().SetGravity({0, 0});
  GameObject& drop = Particle(t, "P1", {0, 0}, true);
  t.Steps(1);
  auto* trigger = drop.GetComponent<CircleCollider2D>();
  ASSERT_TRUE(trigger->isSimulated());
  // Between the solid circle (0.1) and the trigger circle (0.12).
  EXPECT_EQ(t.physics().OverlapPoint({0.11f, 0}), trigger);
  RaycastHit2D h = t.physics().Raycast({-1, 0}, {1, 0}, 5);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider, trigger);
  EXPECT_NEAR(h.distance, 0.88f, 1e-3f);
  EXPECT_EQ(t.physics().OverlapCircleAll({0.31f, 0}, 0.2f).size(), 1u);
  t.physics().SetQueriesHitTriggers(false);
  EXPECT_EQ(t.physics().OverlapPoint({0.11f, 0}), nullptr);
  EXPECT_NEAR(trigger->bounds().width, 0.24f, 1e-4f);
}

// Electricity as the water rule reads: a particle touching an electrified one becomes one.
class Electrify : public Component {
 public:
  GameObject* check = nullptr;
  void OnTriggerStay2D(Collider2D& other) override {
    if (other.gameObject().CompareTag("Electric") && !check->CompareTag("Electric"))
      check->SetTag("Electric");
  }
};

TEST(LiquidParticles, ElectricitySpreadsThroughATouchingPoolAndStopsAtAGap) {
  PhysicsTestWorld t;
  t.physics().SetGravity({0, 0});
  std::vector<GameObject*> checks;
  for (int i = 0; i < 12; ++i) {
    float x = 0.21f * static_cast<float>(i) + (i >= 8 ? 1.0f : 0.0f);  // a gap after the 8th
    GameObject& p =
        Particle(t, "P" + std::to_string(i), {x, 0}, true, i == 0 ? "Electric" : "Water");
    GameObject* check = &p.transform().GetChild(0)->gameObject();
    p.AddComponent<Electrify>().check = check;
    checks.push_back(check);
  }
  t.Steps(20);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(checks[size_t(i)]->tag(), i < 8 ? "Electric" : "Water") << i;
}

namespace {

// The circle-to-box distance the grid must agree with (box axis-aligned at `center`).
float DistanceToBox(Vec2 p, Vec2 center, Vec2 half) {
  float dx = std::max(std::fabs(p.x - center.x) - half.x, 0.0f);
  float dy = std::max(std::fabs(p.y - center.y) - half.y, 0.0f);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// The grid keeps candidate pairs and the particles near each wall between rebuilds. Checked
// against plain geometry after every step while a pool is poured into a box and a paddle
// stirs it, then while a trigger zone sweeps through the resting pool: every trigger pair
// that overlaps is an enter or a stay, every pair that stopped is an exit, and nothing else
// is heard.
TEST(LiquidParticles, GridPairsFollowTheGeometryWhileAPoolIsPouredAndStirred) {
  PhysicsTestWorld t;
  struct Box {
    GameObject* go;
    Vec2 half;
  };
  std::vector<Box> boxes;
  std::vector<std::string> journal;
  auto wall = [&](const std::string& name, Vec2 at, Vec2 size) {
    GameObject& go = t.StaticBox(name, at, size);
    t.Listen(go, journal, name + " ");
    boxes.push_back({&go, size * 0.5f});
  };
  wall("Floor", {0, -0.25f}, {3, 0.5f});
  wall("Left", {-1.25f, 1.5f}, {0.5f, 3});
  wall("Right", {1.25f, 1.5f}, {0.5f, 3});
  GameObject& paddle = t.DynamicBox("Paddle", {-0.8f, 0.3f}, {0.1f, 0.4f});
  auto* paddleBody = paddle.GetComponent<Rigidbody2D>();
  paddleBody->SetBodyType(RigidbodyType2D::Kinematic);
  t.Listen(paddle, journal, "Paddle ");
  boxes.push_back({&paddle, {0.05f, 0.2f}});
  GameObject& zone = t.DynamicBox("Zone", {-2.5f, 0.3f}, {0.3f, 0.3f});
  zone.GetComponent<BoxCollider2D>()->SetTrigger(true);
  auto* zoneBody = zone.GetComponent<Rigidbody2D>();
  zoneBody->SetBodyType(RigidbodyType2D::Kinematic);
  t.Listen(zone, journal, "Zone ");
  boxes.push_back({&zone, {0.15f, 0.15f}});

  std::vector<GameObject*> bodies, checks;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> jitter(-0.03f, 0.03f);
  for (int i = 0; i < 48; ++i) {
    Vec2 at{-0.7f + 0.23f * static_cast<float>(i % 7) + jitter(rng),
            0.4f + 0.25f * static_cast<float>(i / 7)};
    GameObject& p = Particle(t, "P" + std::to_string(i), at, true);
    p.transform().GetChild(0)->gameObject().SetName("C" + std::to_string(i));
    t.Listen(p, journal, "P" + std::to_string(i) + " ");
    bodies.push_back(&p);
    checks.push_back(&p.transform().GetChild(0)->gameObject());
  }

  // Colliders by name: particle triggers "P<i>", solids "C<i>", boxes by name.
  struct Shape {
    std::string name, listener;
    bool trigger, circle;
    Vec2 center, half;
    float radius;
    const void* body;
    bool dynamic;
  };
  auto shapesNow = [&] {
    std::vector<Shape> out;
    for (size_t i = 0; i < bodies.size(); ++i) {
      out.push_back({bodies[i]->name(),
                     bodies[i]->name(),
                     true,
                     true,
                     bodies[i]->transform().position(),
                     {},
                     0.12f,
                     bodies[i],
                     true});
      out.push_back({checks[i]->name(),
                     bodies[i]->name(),
                     false,
                     true,
                     checks[i]->transform().position(),
                     {},
                     0.1f,
                     bodies[i],
                     true});
    }
    for (const Box& b : boxes) {
      auto* trigger = b.go->GetComponent<BoxCollider2D>();
      out.push_back({b.go->name(), b.go->name(), trigger->isTrigger, false,
                     b.go->transform().position(), b.half, 0, b.go, false});
    }
    return out;
  };
  // Touching trigger pairs, each name pair sorted; false when a pair is too close to call.
  // Pairs with a particle trigger come from the grid, which looks at the poses after the
  // step; the other trigger pairs come from Box2D sensors, which it tests before moving.
  auto touching = [&](const std::vector<Shape>& before, const std::vector<Shape>& after,
                      std::set<std::pair<std::string, std::string>>& out) {
    bool clear = true;
    for (size_t x = 0; x < after.size(); ++x)
      for (size_t y = x + 1; y < after.size(); ++y) {
        bool grid = (after[x].trigger && after[x].circle) || (after[y].trigger && after[y].circle);
        const Shape& a = grid ? after[x] : before[x];
        const Shape& b = grid ? after[y] : before[y];
        // Box2D pairs nothing with a body that is not dynamic unless the other one is.
        if (!(a.trigger || b.trigger) || a.body == b.body || !(a.dynamic || b.dynamic)) continue;
        float gap;
        if (a.circle && b.circle) {
          gap = (a.center - b.center).Length() - a.radius - b.radius;
        } else {
          const Shape& c = a.circle ? a : b;
          const Shape& box = a.circle ? b : a;
          gap = DistanceToBox(c.center, box.center, box.half) - c.radius - b2_polygonRadius;
        }
        if (std::fabs(gap) < 1e-5f) clear = false;
        if (gap < 0) out.insert(std::minmax(a.name, b.name));
      }
    return clear;
  };
  auto listenerOf = [&](const std::string& name) {
    return name[0] == 'C' ? "P" + name.substr(1) : name;
  };

  std::set<std::pair<std::string, std::string>> before;  // nothing has stepped: no pairs yet
  bool beforeClear = true;
  int checked = 0;
  for (int step = 0; step < 400; ++step) {
    // Stir, park the paddle clear of the pool, let it rest, then sweep the zone through it.
    paddleBody->SetVelocity({step < 75    ? 1.2f
                             : step < 150 ? -1.2f
                             : step < 160 ? -10.0f
                                          : 0.0f,
                             0});
    zoneBody->SetVelocity({step < 250 ? 0.0f : 0.6f, 0});
    if (step == 250) zone.transform().SetPosition({-1.0f, 0.3f});
    journal.clear();
    auto posesBefore = shapesNow();
    t.Steps(1);
    std::set<std::pair<std::string, std::string>> now;
    bool clear = touching(posesBefore, shapesNow(), now);
    if (clear && beforeClear) {
      std::vector<std::string> expected;
      auto expect = [&](const std::string& kind, const std::pair<std::string, std::string>& p) {
        expected.push_back(listenerOf(p.first) + " Trigger" + kind + ":" + p.second);
        expected.push_back(listenerOf(p.second) + " Trigger" + kind + ":" + p.first);
      };
      for (auto& p : now) expect(before.count(p) ? "Stay" : "Enter", p);
      for (auto& p : before)
        if (!now.count(p)) expect("Exit", p);
      std::vector<std::string> heard;
      for (auto& line : journal)
        if (line.find(" Trigger") != std::string::npos) heard.push_back(line);
      std::sort(expected.begin(), expected.end());
      std::sort(heard.begin(), heard.end());
      std::vector<std::string> missing, extra;
      std::set_difference(expected.begin(), expected.end(), heard.begin(), heard.end(),
                          std::back_inserter(missing));
      std::set_difference(heard.begin(), heard.end(), expected.begin(), expected.end(),
                          std::back_inserter(extra));
      ASSERT_TRUE(missing.empty() && extra.empty())
          << "step " << step << ": missing " << ::testing::PrintToString(missing) << ", extra "
          << ::testing::PrintToString(extra);
      ++checked;
    }
    before = std::move(now);
    beforeClear = clear;
  }
  EXPECT_GT(checked, 380);  // the few steps with a pair exactly at its edge are skipped
}
