// Follow camera: framing, offsets, influences, follow switches, the dead zone and damping.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/kit/FollowCamera.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Checks where a follow camera puts its object, judged by the position read back after stepping a
// headless world. The camera and follow component share one object, while the hero and dog are
// bare objects that tests move by hand as targets. SetUp zeroes the damping so that a single step
// lands exactly on the wanted point; only the damping test turns it back on.
struct CameraFixture : ::testing::Test {
  World world;
  GameObject& camGo = world.CreateGameObject("Camera");
  Camera& cam = camGo.AddComponent<Camera>();  // 540x960 without a renderer: 9:16
  FollowCamera& follow = camGo.AddComponent<FollowCamera>();
  GameObject& hero = world.CreateGameObject("Hero");
  GameObject& dog = world.CreateGameObject("Dog");

  void SetUp() override {
    cam.orthographicSize = 5;  // 10 units tall, 5.625 wide
    follow.damping = {0, 0};
    world.StepHeadless();
  }
  Vec2 CamPos() const { return camGo.transform().position(); }
};

}  // namespace

TEST_F(CameraFixture, HoldsTheTargetAtTheFramingPoint) {
  follow.SetFollowTarget(&hero.transform());
  hero.transform().SetPosition({3, 2});
  world.StepHeadless();
  EXPECT_EQ(CamPos(), (Vec2{3, 2}));
  // Held left of centre (0.3 of the width): the camera sits 0.2 of a width to the right.
  follow.screenX = 0.3f;
  world.StepHeadless();
  // The shift is (0.5 - 0.3) * 5.625 = 1.125 units, so the camera lands at x = 4.125.
  EXPECT_NEAR(CamPos().x, 3 + 0.2f * 5.625f, 1e-4f);
  // The offset is in world units and adds to the framing shift: 3 + 1 + 1.125 = 5.125.
  follow.offset = {1, 0};
  world.StepHeadless();
  EXPECT_NEAR(CamPos().x, 4 + 0.2f * 5.625f, 1e-4f);
}

TEST_F(CameraFixture, InfluencesWeighTheTargetsPerAxis) {
  follow.AddCameraTarget(hero.transform(), 1, 1);
  // Each axis is a weighted mean: x = (0 * 1 + 4 * 1) / 2 = 2, while the dog's zero weight leaves
  // y at the hero's 0.
  follow.AddCameraTarget(dog.transform(), 1, 0);
  hero.transform().SetPosition({0, 0});
  dog.transform().SetPosition({4, 8});
  world.StepHeadless();
  EXPECT_EQ(CamPos(), (Vec2{2, 0})) << "the dog pulls sideways only";
  dog.Destroy();
  world.StepHeadless();
  world.StepHeadless();
  EXPECT_EQ(CamPos(), (Vec2{0, 0})) << "a destroyed target drops out";
}

TEST_F(CameraFixture, FollowSwitchesAndTheEnabledFlag) {
  follow.SetFollowTarget(&hero.transform());
  follow.followVertical = false;
  hero.transform().SetPosition({2, 3});
  world.StepHeadless();
  EXPECT_EQ(CamPos(), (Vec2{2, 0}));
  follow.SetEnabled(false);
  hero.transform().SetPosition({9, 9});
  world.StepHeadless();
  EXPECT_EQ(CamPos(), (Vec2{2, 0})) << "off: the camera stays put";
  // Targets are cleared before the component is switched back on; otherwise the hero at (9, 9)
  // would pull x to 9 in the next step.
  follow.RemoveAllCameraTargets();
  follow.SetEnabled(true);
  world.StepHeadless();
  EXPECT_EQ(CamPos(), (Vec2{2, 0})) << "no targets: nothing moves";
}

TEST_F(CameraFixture, TheDeadZoneLetsTheTargetWander) {
  follow.SetFollowTarget(&hero.transform());
  // A window of 2 by 2 reaches 1 unit to each side of the camera, so offsets of 0.8 and -0.9 move
  // nothing, while a hero at x = 3 drags it to 3 - 1 = 2.
  follow.cameraWindow = {2, 2};
  hero.transform().SetPosition({0.8f, -0.9f});
  world.StepHeadless();
  EXPECT_EQ(CamPos(), (Vec2{0, 0}));
  hero.transform().SetPosition({3, 0});
  world.StepHeadless();
  EXPECT_NEAR(CamPos().x, 2, 1e-5f) << "the target is kept at the window's edge";
}

TEST_F(CameraFixture, DampingClosesTheGapSmoothly) {
  follow.damping = {0.2f, 0.2f};
  follow.SetFollowTarget(&hero.transform());
  hero.transform().SetPosition({4, 0});
  world.StepHeadless();
  float first = CamPos().x;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 1);
  world.RunFor(2);
  EXPECT_NEAR(CamPos().x, 4, 1e-3f);
  // Both calls skip the damping and take effect at once: no step runs before either check.
  follow.ForceCameraPosition({-5, 1}, 0);
  EXPECT_EQ(CamPos(), (Vec2{-5, 1}));
  follow.CenterOnTargets();
  EXPECT_EQ(CamPos(), (Vec2{4, 0}));
}
