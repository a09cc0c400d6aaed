// Path terrain and water bodies with real physics: ground is solid and takes a new look at
// run time; things float in water, and falling in sets its surface waving.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/kit/PathTerrain.h"
#include "engine/kit/WaterBody.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

struct PhysicsFixture : ::testing::Test {
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>(world);

  GameObject& Crate(Vec2 at) {
    auto& go = world.CreateGameObject("Crate");
    go.transform().SetPosition(at);
    go.AddComponent<Rigidbody2D>();
    go.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    return go;
  }
};

}  // namespace

TEST_F(PhysicsFixture, TerrainIsSolidGroundWithASwappableLook) {
  auto& ground = world.CreateGameObject("Ground");
  auto t = std::make_unique<PathTerrain>();
  t->points = {{-3, -1}, {3, -1}, {3, 0}, {1, 0}, {0, 0.5f}, {-1, 0}, {-3, 0}};  // a small hill
  auto& terrain = static_cast<PathTerrain&>(ground.AttachComponent(std::move(t)));
  ASSERT_TRUE(ground.GetComponent<PolygonCollider2D>()) << "the outline becomes its collider";
  auto& crate = Crate({-2, 3});
  world.RunFor(2);
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.05f) << "resting on the flat top";

  TerrainMaterial snow;
  snow.name = "Snow";
  snow.edge = Color::White();
  terrain.SetMaterial(snow);
  EXPECT_EQ(terrain.GetMaterial().name, "Snow");
  EXPECT_EQ(terrain.GetMaterial().edge, Color::White());
}

TEST_F(PhysicsFixture, ThingsFloatInWaterAndMakeWaves) {
  auto& pool = world.CreateGameObject("Pool");
  pool.transform().SetPosition({0, 0});  // surface at y = 0, water down to -3
  auto w = std::make_unique<WaterBody>();
  w->size = {6, 3};
  w->idleWaves = 0;  // still water, so any wave comes from the splash
  auto& water = static_cast<WaterBody&>(pool.AttachComponent(std::move(w)));
  auto* trigger = pool.GetComponent<BoxCollider2D>();
  ASSERT_TRUE(trigger);
  EXPECT_TRUE(trigger->isTrigger);

  auto& crate = Crate({0.5f, 2});
  float lowest = 10, waveSeen = 0;
  for (int i = 0; i < 300; ++i) {
    world.StepHeadless();
    lowest = std::min(lowest, crate.transform().position().y);
    waveSeen = std::max(waveSeen, std::fabs(water.SurfaceHeight(-1) - water.restLevel()));
  }
  EXPECT_GT(lowest, -2.5f) << "it never sank to the bottom";
  EXPECT_NEAR(crate.transform().position().y, 0, 0.45f) << "it bobs at the surface";
  EXPECT_GT(waveSeen, 0.02f) << "the splash ran out as a wave";
  EXPECT_FLOAT_EQ(water.SurfaceHeight(50), water.restLevel()) << "outside the water: rest level";
}
