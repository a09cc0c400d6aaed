// The lasers' base: the beam stops at the first collider on its layers along the laser's up
// axis, the line and the hit effect follow it, and the hum plays only while the mode allows it
// and sound effects are on, stopping at once when either stops holding.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "shell/Laser.h"

namespace {

// A laser whose mode lets it be heard while `audible` is set.
struct TestLaser : game::Laser {
  bool audible = false;
  int hits = 0;
  bool CanPlaySound() const override { return audible; }
  void HitActivation(const engine::RaycastHit2D& hit) override {
    Laser::HitActivation(hit);
    ++hits;
  }
};

struct LaserTest : ::testing::Test {
  ShellWorld w;
  engine::World& world = *w.world;
  engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>(world);
  TestLaser* laser = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::GameObject* spark = nullptr;
  engine::AudioSource* hum = nullptr;

  void SetUp() override {
    engine::InstallAudio(world, true);
    w.Data();
    auto& wall = world.CreateGameObject("Wall");
    wall.transform().SetPosition({6, 0});
    wall.AddComponent<engine::BoxCollider2D>().SetSize({1, 4});
    auto& go = world.CreateGameObject("Laser");
    go.transform().SetRotation(-90);  // the beam leaves along the laser's up axis: right
    auto& muzzle = world.CreateGameObject("Muzzle", &go.transform());
    muzzle.transform().SetLocalPosition({0, 0.5f});  // local up, so at x 0.5 in the world
    spark = &world.CreateGameObject("Spark");
    hum = &go.AddComponent<engine::AudioSource>();
    hum->clip = "LaserHum";
    line = &go.AddComponent<engine::LineRenderer>();
    laser = &go.AddComponent<TestLaser>();
    laser->pointStart = &muzzle.transform();
    laser->lineRenderer = line;
    laser->hitVfx = &spark->transform();
    laser->layerMaskBlockLaser = {"Default"};
    world.StepHeadless();
  }
};

}  // namespace

TEST_F(LaserTest, TheBeamEndsOnTheFirstColliderAlongItsUpAxis) {
  world.StepHeadless();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(line->GetPosition(0).x, 0.5f, 1e-4f);
  EXPECT_NEAR(line->GetPosition(1).x, 5.5f, 1e-3f);
  EXPECT_NEAR(spark->transform().position().x, 5.5f, 1e-3f);
  EXPECT_GT(laser->hits, 0);
  // Turned to point up, it meets nothing: the line and the effect stay where they were.
  laser->transform().SetRotation(0);
  int before = laser->hits;
  world.StepHeadless();
  EXPECT_EQ(laser->hits, before);
  EXPECT_NEAR(line->GetPosition(1).x, 5.5f, 1e-3f);
}

TEST_F(LaserTest, TheHumFollowsTheModeAndTheSoundEffectsSwitch) {
  EXPECT_FALSE(laser->humming()) << "the base laser is never heard";
  laser->audible = true;
  world.StepHeadless();
  EXPECT_TRUE(laser->humming());
  EXPECT_FALSE(laser->playSound);
  EXPECT_TRUE(hum->loop);
  w.Data().SetSoundFX(false);
  world.StepHeadless();
  EXPECT_FALSE(laser->humming()) << "switching sound effects off silences it at once";
  world.StepHeadless();
  EXPECT_FALSE(laser->humming());
  w.Data().SetSoundFX(true);
  world.StepHeadless();
  EXPECT_TRUE(laser->humming());
  laser->audible = false;  // out of the mode's range
  world.StepHeadless();
  EXPECT_FALSE(laser->humming());
  EXPECT_TRUE(laser->playSound);
}

TEST_F(LaserTest, ALaserNeedsItsStartPointAndKnownLayers) {
  std::string field, message;
  EXPECT_TRUE(laser->CheckReferences(field, message));
  laser->layerMaskBlockLaser = {"Default", "Nowhere"};
  EXPECT_FALSE(laser->CheckReferences(field, message));
  EXPECT_EQ(field, "layerMaskBlockLaser/1");
  EXPECT_NE(message.find("Nowhere"), std::string::npos);
  laser->pointStart = nullptr;
  EXPECT_FALSE(laser->CheckReferences(field, message));
  EXPECT_EQ(field, "pointStart");
}
