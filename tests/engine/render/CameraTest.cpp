// Screen and world points through the orthographic camera, at two surface sizes.
#include "RenderFixture.h"

using namespace engine;

namespace {

struct CameraCase {
  int width, height;
  Vec2 cameraPos;
  float ortho;
  Vec2 screen;  // pixels, y up
  Vec2 world;
};

class CameraConversion : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversion, ScreenToWorldAndBack) {
  const CameraCase& c = GetParam();
  World world;
  RendererOptions o;
  o.width = c.width;
  o.height = c.height;
  world.AddSystem<Renderer>(o, "");
  auto& go = world.CreateGameObject("Camera");
  go.transform().SetPosition(c.cameraPos);
  auto& cam = go.AddComponent<Camera>();
  cam.orthographicSize = c.ortho;
  Vec2 w = cam.ScreenToWorldPoint(c.screen);
  EXPECT_NEAR(w.x, c.world.x, 1e-4);
  EXPECT_NEAR(w.y, c.world.y, 1e-4);
  Vec2 s = cam.WorldToScreenPoint(c.world);
  EXPECT_NEAR(s.x, c.screen.x, 1e-3);
  EXPECT_NEAR(s.y, c.screen.y, 1e-3);
  Rect view = cam.ViewRect();
  EXPECT_NEAR(view.height, 2 * c.ortho, 1e-4);
  EXPECT_NEAR(view.width, 2 * c.ortho * c.width / c.height, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversion,
    ::testing::Values(
        CameraCase{540, 960, {0, 0}, 5, {270, 480}, {0, 0}},           // centre
        CameraCase{540, 960, {0, 0}, 5, {0, 0}, {-2.8125f, -5}},       // bottom-left corner
        CameraCase{540, 960, {0, 0}, 5, {540, 960}, {2.8125f, 5}},     // top-right corner
        CameraCase{540, 960, {3, -2}, 10, {270 + 48, 480}, {4, -2}},   // moved and zoomed out
        CameraCase{1080, 1920, {0, 0}, 5, {1080, 960}, {2.8125f, 0}},  // same view, bigger window
        CameraCase{800, 600, {1, 1}, 3, {400, 0}, {1, -2}}));          // landscape

TEST(CameraMain, HighestDepthEnabledCameraDraws) {
  World world;
  auto& a = world.CreateGameObject("A").AddComponent<Camera>();
  auto& b = world.CreateGameObject("B").AddComponent<Camera>();
  b.depth = 2;
  EXPECT_EQ(Camera::Main(world), &b);
  b.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &a);
  a.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
