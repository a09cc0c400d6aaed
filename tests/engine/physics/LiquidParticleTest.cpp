// Liquid particles: their trigger overlaps come from the physics world's grid, through the
// same callbacks and in the same pairs Box2D sensors would give, against other particles
// and against ordinary colliders; queries still find them; rules spread through a pool.
#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <random>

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
      Vec2 at{0.215f * static_cast<float>(i % 8) + jitter(rng), 0.215f * static_cast<float>(i / 8) + 0.1f + jitter(rng)};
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
  EXPECT_EQ(Only(journal, "drop TriggerEnter"), std::vector<std::string>({"drop TriggerEnter:Hero"}));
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
    GameObject& p = Particle(t, "P" + std::to_string(i), {x, 0}, true, i == 0 ? "Electric" : "Water");
    GameObject* check = &p.transform().GetChild(0)->gameObject();
    p.AddComponent<Electrify>().check = check;
    checks.push_back(check);
  }
  t.Steps(20);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(checks[size_t(i)]->tag(), i < 8 ? "Electric" : "Water") << i;
}
