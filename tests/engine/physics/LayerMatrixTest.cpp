// The collision matrix: physics.json parsing, which layer pairs collide, and run-time changes
// of an object's layer and of the matrix.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/core/GameObject.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

// The temp directory lives until this function returns, so the file is still there while Load
// reads it. A failed load is recorded as a non-fatal failure and default settings are returned,
// because an ASSERT cannot be used in a function that returns a value.
PhysicsSettings SettingsFrom(const std::string& json, const Layers& layers) {
  testing_support::TempDir dir;
  auto r = PhysicsSettings::Load(dir.Write("physics.json", json), layers);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().Describe());
  return r.ok() ? r.value() : PhysicsSettings{};
}

// Drops a ball on `ballLayer` onto a floor on `floorLayer`; true when the floor holds it.
bool FloorHolds(PhysicsSettings settings, const std::string& ballLayer,
                const std::string& floorLayer) {
  PhysicsTestWorld t(std::move(settings));
  // A string the layer table does not know is read as a layer number, so "26" becomes index 26.
  // Text that is neither makes std::stoi throw.
  auto layer = [&](const std::string& n) {
    int l = t.world().layers().NameToLayer(n);
    return l >= 0 ? l : std::stoi(n);
  };
  t.StaticBox("Floor", {0, 0}, {4, 1}, layer(floorLayer));
  GameObject& ball = t.DynamicCircle("Ball", {0, 2}, 0.25f, layer(ballLayer));
  t.Steps(75);
  // The floor's top is at 0.5, so a held ball of radius 0.25 rests with its centre near 0.75,
  // while one that passes through ends up below 0.5.
  return ball.transform().position().y > 0.5f;
}

}  // namespace

TEST(LayerMatrix, TableOfLayerPairs) {
  struct Case {
    const char* json;
    const char* ball;
    const char* floor;
    bool collides;
  };
  // Both orders of a pair are tried, and "*" on either side. The two "26" cases show that
  // `collide` wins over `ignore`: the wildcard cuts layer 26 off from everything, then Ground
  // alone is let back in, so Player still falls through.
  const Case cases[] = {
      {R"({})", "Default", "Default", true},
      {R"({"ignore": [["Player", "Ground"]]})", "Player", "Ground", false},
      {R"({"ignore": [["Player", "Ground"]]})", "Ground", "Player", false},  // symmetric
      {R"({"ignore": [["Player", "Ground"]]})", "Player", "Default", true},
      {R"({"ignore": [["Player", "*"]]})", "Player", "Enemy", false},
      {R"({"ignore": [["*", "Player"]]})", "Enemy", "Player", false},
      {R"({"ignore": [["26", "*"]], "collide": [["26", "Ground"]]})", "26", "Ground", true},
      {R"({"ignore": [["26", "*"]], "collide": [["26", "Ground"]]})", "26", "Player", false},
      {R"({"ignore": [["Liquid", "Liquid"]]})", "Liquid", "Liquid", false},
      {R"({"ignore": [["Liquid", "Liquid"]]})", "Liquid", "Stone", true},
      {R"({"ignore": [["UI", "*"]]})", "Default", "UI", false},
  };
  Layers layers;
  ASSERT_TRUE(layers.Load(testing_support::ShippedData() / "project" / "layers.json").ok());
  for (const Case& c : cases)
    EXPECT_EQ(FloorHolds(SettingsFrom(c.json, layers), c.ball, c.floor), c.collides)
        << c.json << " ball " << c.ball << " floor " << c.floor;
}

// Each bad file must fail at the exact element: "/ignore/0/1" is the second name of the first
// pair, while a pair with one entry is reported as a whole at "/ignore/0".
TEST(LayerMatrix, BadSettingsAreLoadErrorsNamingThePath) {
  struct Case {
    const char* json;
    const char* path;
  };
  const Case cases[] = {
      {R"({"ignore": [["Player", "Nobody"]]})", "/ignore/0/1"},
      {R"({"ignore": [["Player"]]})", "/ignore/0"},
      {R"({"gravity": [0]})", "/gravity"},
      {R"({"velocityIterations": 0})", "/velocityIterations"},
      {R"({"bounce": 1})", "/bounce"},
      {R"({"ignore": [["40", "Player"]]})", "/ignore/0/0"},
  };
  Layers layers;
  ASSERT_TRUE(layers.Load(testing_support::ShippedData() / "project" / "layers.json").ok());
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    auto r = PhysicsSettings::Load(dir.Write("physics.json", c.json), layers);
    ASSERT_FALSE(r.ok()) << c.json;
    EXPECT_EQ(r.error().jsonPath, c.path) << c.json;
  }
}

TEST(LayerMatrix, ShippedSettingsLoad) {
  Layers layers;
  ASSERT_TRUE(layers.Load(testing_support::ShippedData() / "project" / "layers.json").ok());
  auto r =
      PhysicsSettings::Load(testing_support::ShippedData() / "project" / "physics.json", layers);
  ASSERT_TRUE(r.ok()) << r.error().Describe();
  // The matrix is indexed by layer number, so names are looked up first and 26 is passed as it is.
  EXPECT_FALSE(r.value().matrix.Collides(26, layers.NameToLayer("Player")));
  EXPECT_TRUE(r.value().matrix.Collides(26, layers.NameToLayer("Ground")));
  EXPECT_FLOAT_EQ(r.value().gravity.y, -9.81f);
}

TEST(LayerMatrix, ChangingALayerAtRunTimeTakesEffectAtOnce) {
  PhysicsSettings s;
  s.matrix.SetCollides(6, 3, false);  // Player passes through Ground
  PhysicsTestWorld t(s);
  t.StaticBox("Floor", {0, 0}, {4, 1}, 3);
  GameObject& ball = t.DynamicCircle("Ball", {0, 2}, 0.25f, 0);
  t.Steps(60);
  // Resting first, at 0.5 + 0.25, proves that layer 0 collides with the floor, so the later fall
  // can only come from the layer change. Nothing wakes the ball here: SetLayer alone has to set it
  // falling.
  ASSERT_NEAR(ball.transform().position().y, 0.75f, 0.02f);  // resting
  ball.SetLayer(6);
  t.Steps(30);
  EXPECT_LT(ball.transform().position().y, 0.0f);  // fell through
}

TEST(LayerMatrix, IgnoringAPairAtRunTimeDropsItsContacts) {
  PhysicsTestWorld t;
  t.StaticBox("Floor", {0, 0}, {4, 1}, 3);
  GameObject& ball = t.DynamicCircle("Ball", {0, 2}, 0.25f, 6);
  t.Steps(60);
  ASSERT_NEAR(ball.transform().position().y, 0.75f, 0.02f);
  // Set as (6, 3) and read back as (3, 6), so the pair must be stored without regard to order.
  t.physics().IgnoreLayerCollision(6, 3);
  EXPECT_TRUE(t.physics().GetIgnoreLayerCollision(3, 6));
  // Box2D does not move a sleeping body, so the resting ball is woken before the steps that must
  // drop it.
  ball.GetComponent<Rigidbody2D>()->WakeUp();
  t.Steps(30);
  EXPECT_LT(ball.transform().position().y, 0.0f);
}
