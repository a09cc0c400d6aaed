// Screen and world points through the orthographic camera, at two surface sizes, and the
// authored 9:16 view kept wholly in sight (inside the safe area) on every screen shape.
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
  cam.fitAspect = 0;  // the height alone: these cases check the plain conversion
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

// From a 3:4 tablet to a 9:21 phone, with and without notch insets: the authored view lies
// inside the safe area, touching it on one axis (nothing is wasted), and the world shown
// around it is the rest of the screen.
TEST(CameraFit, TheAuthoredViewStaysWhollyInsideTheSafeArea) {
  struct Case {
    int width, height;
    float top, bottom;  // safe-area insets, pixels
    bool fitsWidth;     // narrower than 9:16: the width decides
  } cases[] = {
      {1080, 1920, 0, 0, true},      // 9:16 exactly: both touch
      {1080, 2400, 0, 0, true},      // 20:9
      {1080, 2520, 120, 80, true},   // 9:21 with a notch and a home bar
      {1536, 2048, 0, 0, false},     // 3:4 tablet
      {1080, 1920, 150, 60, false},  // 9:16 with insets: the height decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    World world;
    RendererOptions o;
    o.width = c.width;
    o.height = c.height;
    auto& renderer = world.AddSystem<Renderer>(o, "");
    renderer.SetSafeAreaInsets(0, c.bottom, 0, c.top);
    auto& cam = world.CreateGameObject("Camera").AddComponent<Camera>();
    cam.orthographicSize = 7.5f;
    Rect safe = renderer.SafeArea();
    Rect authored = cam.AuthoredRect();
    EXPECT_NEAR(authored.width / authored.height, 9.0f / 16.0f, 1e-5f);
    Vec2 lo = cam.WorldToScreenPoint({authored.x, authored.y});
    Vec2 hi = cam.WorldToScreenPoint({authored.x + authored.width, authored.y + authored.height});
    EXPECT_GE(lo.x, safe.x - 0.01f);
    EXPECT_GE(lo.y, safe.y - 0.01f);
    EXPECT_LE(hi.x, safe.x + safe.width + 0.01f);
    EXPECT_LE(hi.y, safe.y + safe.height + 0.01f);
    if (c.fitsWidth)
      EXPECT_NEAR(hi.x - lo.x, safe.width, 0.01f);
    else
      EXPECT_NEAR(hi.y - lo.y, safe.height, 0.01f);
    // The whole screen shows world: more of it around the authored view.
    Rect view = cam.ViewRect();
    EXPECT_NEAR(view.width * cam.PixelsPerUnit(), c.width, 0.01f);
    EXPECT_NEAR(view.height * cam.PixelsPerUnit(), c.height, 0.01f);
    Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint({1.5f, -2}));
    EXPECT_NEAR(back.x, 1.5f, 1e-4f);
    EXPECT_NEAR(back.y, -2, 1e-4f);
  }
}
