// Lines and liquid bodies: a line covers its path in its colours; liquid particles merge into
// one smooth body whose look follows its style (translucent water, opaque stone).
#include "RenderFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiquidMesh.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using rendertest::Near;

namespace {

struct LinesAndLiquids : rendertest::RenderFixture {
  LinesAndLiquids() { RegisterRenderComponents(world.registry()); }
};

TEST_F(LinesAndLiquids, LineCoversItsPathWithRoundedCorners) {
  auto& go = world.CreateGameObject("Line");
  auto& line = go.AddComponent<LineRenderer>();
  // An L: right along y = 0, then up along x = 1.5. 20 px per unit, centre (50, 100).
  line.positions = {{-1.5f, 0}, {1.5f, 0}, {1.5f, 3}};
  line.startWidth = line.endWidth = 0.5f;
  line.startColor = line.endColor = Color::Hex(0xffff00);
  world.StepHeadless();
  EXPECT_TRUE(Near(At(30, 100), Color::Hex(0xffff00)));
  EXPECT_TRUE(Near(At(80, 60), Color::Hex(0xffff00)));
  EXPECT_TRUE(Near(At(82, 101), Color::Hex(0xffff00)));  // the outside of the corner is filled
  EXPECT_TRUE(Near(At(50, 80), Color::Hex(0x203040)));
  // In local space the points follow the object.
  line.useWorldSpace = false;
  go.transform().SetPosition({0, -3});
  world.StepHeadless();
  EXPECT_TRUE(Near(At(30, 160), Color::Hex(0xffff00)));
  EXPECT_TRUE(Near(At(30, 100), Color::Hex(0x203040)));
}

TEST(LiquidMeshTest, LoneDropsAreRoundAndNeighboursMerge) {
  LiquidMesh mesh;
  LiquidParticle one{{0, 0}, 0.1f};
  mesh.Build({&one, 1});
  for (float a = 0; a < 6.28f; a += 0.5f) {
    EXPECT_GT(mesh.Sample({0.12f * std::cos(a), 0.12f * std::sin(a)}), 1.0f);
    EXPECT_LT(mesh.Sample({0.15f * std::cos(a), 0.15f * std::sin(a)}), 1.0f);
  }
  struct Case {
    float gap;  // centre distance in radii
    bool merged;
  };
  for (Case c : {Case{2.0f, true}, Case{2.6f, true}, Case{4.0f, false}}) {
    LiquidParticle two[2] = {{{0, 0}, 0.1f}, {{c.gap * 0.1f, 0}, 0.1f}};
    mesh.Build(two);
    EXPECT_EQ(mesh.Sample({c.gap * 0.05f, 0}) >= 1.0f, c.merged) << c.gap;
  }
  mesh.Build({});
  EXPECT_TRUE(mesh.empty());
}

TEST_F(LinesAndLiquids, WaterIsBlueAndTranslucentStoneIsOpaqueGrey) {
  // A red backdrop so translucency shows.
  auto& back = world.CreateGameObject("Back").AddComponent<SpriteRenderer>();
  back.sprite = "Shapes/Square";
  back.color = Color::Hex(0xff0000);
  back.sortingLayer = "Background";
  back.gameObject().transform().SetLocalScale({20, 20});
  auto pool = [&](const char* liquid, float x) {
    auto& l = world.CreateGameObject(liquid).AddComponent<LiquidRenderer>();
    l.liquid = liquid;
    l.radius = 0.12f;
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) l.positions.push_back({x + i * 0.2f, -0.5f + j * 0.2f});
  };
  pool("Water", -2.2f);
  pool("Stone", 0.8f);
  world.StepHeadless();
  Color water = At(16, 100);  // world (-1.7, 0), inside the water body
  EXPECT_GT(water.b, 0.5f);
  EXPECT_GT(water.r, 0.15f);  // the red shows through
  EXPECT_LT(water.r, 0.6f);
  Color stone = At(71, 100);  // world (1.05, 0)
  EXPECT_NEAR(stone.r, stone.g, 0.08f);
  EXPECT_NEAR(stone.g, stone.b, 0.1f);
  EXPECT_LT(stone.r, 0.75f);
  // The gaps between drops are filled: one body, no dots.
  for (int x = 7; x < 25; ++x) EXPECT_GT(At(x, 100).b, 0.5f) << x;
}

TEST_F(LinesAndLiquids, UnknownLiquidDrawsAsWaterAndLogsOnce) {
  LogCapture log;
  auto& l = world.CreateGameObject("L").AddComponent<LiquidRenderer>();
  l.liquid = "Juice";
  l.positions = {{0, 0}, {0.15f, 0}};
  world.StepHeadless();
  world.StepHeadless();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_GT(At(50, 100).b, 0.5f);
}

}  // namespace
