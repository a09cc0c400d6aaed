// Beam lasers against real physics: the beam stops at the first collider on its layers,
// reports hits while on, ignores its own collider and reaches its full length in the open.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/kit/BeamLaser.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

struct LaserFixture : ::testing::Test {
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>(world);
  // Centred on x = 5 and 1 wide, so the face towards the laser is at 4.5. Box uses `world`, which
  // therefore has to be declared above.
  GameObject& wall = Box("Wall", {5, 0}, {1, 4});
  GameObject& emitter = world.CreateGameObject("Laser");
  BeamLaser* beam = nullptr;
  int hits = 0;
  std::string lastHit;

  GameObject& Box(const char* name, Vec2 at, Vec2 size) {
    auto& go = world.CreateGameObject(name);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider2D>().SetSize(size);
    return go;
  }
  void SetUp() override {
    emitter.AddComponent<BoxCollider2D>().SetSize({0.3f, 0.3f});  // its own housing
    beam = &emitter.AddComponent<BeamLaser>();
    // Connected before the first step, so that the hits of that step are counted as well.
    beam->onHit.Connect([this](Collider2D& c, Vec2) {
      ++hits;
      lastHit = c.gameObject().name();
    });
    world.StepHeadless();
  }
};

}  // namespace

TEST_F(LaserFixture, StopsAtTheFirstColliderAndReportsIt) {
  EXPECT_TRUE(beam->isOn());
  EXPECT_NEAR(beam->endPoint().x, 4.5f, 1e-3f);
  EXPECT_GT(hits, 0);
  EXPECT_EQ(lastHit, "Wall") << "not its own housing";
  Box("Crate", {2, 0}, {1, 1});
  world.StepHeadless();
  world.StepHeadless();
  // The crate is centred on x = 2 and 1 wide, so its near face is at 1.5, in front of the wall's
  // 4.5.
  EXPECT_NEAR(beam->endPoint().x, 1.5f, 1e-3f);
  EXPECT_EQ(lastHit, "Crate");
}

TEST_F(LaserFixture, OffMeansNoHits) {
  beam->TurnOff();
  // Taken after TurnOff, so hits from the set-up step do not count. The collider must also be
  // cleared, not left at the last one hit.
  int before = hits;
  world.RunFor(0.5);
  EXPECT_EQ(hits, before);
  EXPECT_EQ(beam->hitCollider(), nullptr);
  beam->TurnOn();
  world.StepHeadless();
  EXPECT_GT(hits, before);
}

TEST_F(LaserFixture, FollowsItsObjectsDirectionAndLength) {
  // The beam follows the object's own x axis, which now points along world y. The wall spans x
  // from 4.5 to 5.5 and is out of its way.
  emitter.transform().SetRotation(90);  // straight up: nothing there
  world.StepHeadless();
  world.StepHeadless();
  EXPECT_EQ(beam->hitCollider(), nullptr);
  EXPECT_NEAR(beam->endPoint().y, beam->maxDistance, 1e-3f);
}

TEST_F(LaserFixture, LayerNamesFilterWhatStopsTheBeam) {
  int trigger = world.layers().NameToLayer("Water");
  if (trigger < 0) GTEST_SKIP() << "no layer named Water in this project";
  wall.SetLayer(trigger);
  auto& other = world.CreateGameObject("Picky");
  other.transform().SetPosition({0, -3});
  auto& picky = other.AddComponent<BeamLaser>();
  picky.hitLayers = {"Default"};
  // Called by hand once hitLayers holds its names, before the first step that follows.
  picky.Awake();
  other.transform().SetPosition({0, 0});
  world.StepHeadless();
  world.StepHeadless();
  // This beam starts at the origin, inside the emitter's 0.3 box. It ignores only a collider of
  // its own object, so the other laser's housing stops it.
  EXPECT_EQ(picky.hitCollider()->gameObject().name(), "Laser") << "the wall is on another layer";
}
