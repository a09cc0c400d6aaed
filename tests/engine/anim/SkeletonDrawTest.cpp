// Skeletons on screen: parts are drawn where their bones put them, in their colours, mirrored
// by flipX, hidden by alpha and by a null attachment key. Renders offscreen and reads pixels.
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A 200 x 200 view of 2 x 2 units centred on (0, 1): 100 pixels per unit.
struct DrawFixture : ::testing::Test {
  World world{[] {
    WorldOptions o;
    o.dataRoot = testing_support::TestData() / "anim";
    return o;
  }()};
  Renderer* renderer = nullptr;
  SkeletonAnimation* skel = nullptr;

  void SetUp() override {
    RendererOptions ro;
    ro.width = 200;
    ro.height = 200;
    renderer = &world.AddSystem<Renderer>(ro, world.options().dataRoot.string());
    ASSERT_TRUE(renderer->ok()) << renderer->error();
    auto& camGo = world.CreateGameObject("Camera");
    camGo.transform().SetPosition({0, 1});
    auto& cam = camGo.AddComponent<Camera>();
    cam.orthographicSize = 1;
    cam.backgroundColor = Color::Black();
    auto& go = world.CreateGameObject("Tiny");
    auto c = std::make_unique<SkeletonAnimation>();
    c->skeletonDataAsset = "skeletons/Tiny";
    c->defaultMix = 0;
    skel = static_cast<SkeletonAnimation*>(&go.AttachComponent(std::move(c)));
  }
  // The colour at a world point after drawing a frame.
  Color At(Vec2 p) {
    world.StepHeadless();
    int x = static_cast<int>((p.x + 1) * 100), y = static_cast<int>((2 - p.y) * 100);
    return renderer->ReadPixel(x, y);
  }
  static bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.08f && std::fabs(a.g - b.g) < 0.08f &&
           std::fabs(a.b - b.b) < 0.08f;
  }
};

const Color kBody = Color::Hex(0x3366cc);
const Color kHand = Color::Hex(0xffcc99);

}  // namespace

TEST_F(DrawFixture, PartsAppearWhereTheirBonesAre) {
  EXPECT_TRUE(Near(At({0, 1}), kBody)) << "the body box around the body bone";
  EXPECT_TRUE(Near(At({0.5f, 1}), kHand)) << "the hand on the arm bone, drawn over the body";
  EXPECT_TRUE(Near(At({-0.7f, 1}), Color::Black())) << "nothing beside it";
}

TEST_F(DrawFixture, FlipXMirrorsAndAlphaHides) {
  skel->flipX = true;
  EXPECT_TRUE(Near(At({-0.5f, 1}), kHand));
  EXPECT_FALSE(Near(At({0.5f, 1}), kHand));
  skel->SetAlpha(0);
  EXPECT_TRUE(Near(At({0, 1}), Color::Black()));
}

TEST_F(DrawFixture, AnimationsMoveSwapAndHideParts) {
  skel->SetAnimation(0, "armed", true);
  // The arm turns down 45 degrees at double scale and holds a (white) sword instead: the
  // blade's middle, (0.25, 0.05) on the arm, lands 45 degrees down and doubled from (0.5, 1).
  Vec2 along = Vec2{0.5f, 1} + Vec2{0.5f, 0.1f}.Rotated(-45);
  EXPECT_TRUE(Near(At(along), Color::White()));
  EXPECT_TRUE(Near(At({0.5f, 1.04f}), Color::Black())) << "no hand any more";
  skel->SetAnimation(0, "fade", false);
  world.RunFor(0.2);
  EXPECT_TRUE(Near(At({0.5f, 1}), kHand * Color(0.8f, 0.8f, 0.8f, 1))) << "fading over black";
  world.RunFor(0.4);  // past its null attachment key
  EXPECT_TRUE(Near(At({0.5f, 1}), Color::Black()));
  EXPECT_TRUE(Near(At({0, 1}), kBody));
}
