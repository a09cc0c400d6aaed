// Drawing into the offscreen surface: sprites land where the camera puts them, sorting layers
// and orders decide what is on top, tints and negative scales apply, screenshots are PNGs of
// exactly what was drawn.
#include <SDL_image.h>

#include "RenderFixture.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using rendertest::Near;

namespace {

struct DrawingTest : rendertest::RenderFixture {
  SpriteRenderer& Sprite(const std::string& name, Vec2 pos, Color color,
                         std::string layer = "Default", int order = 0, Vec2 scale = {1, 1}) {
    auto& go = world.CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.transform().SetLocalScale(scale);
    auto& s = go.AddComponent<SpriteRenderer>();
    s.sprite = name;
    s.color = color;
    s.sortingLayer = std::move(layer);
    s.sortingOrder = order;
    return s;
  }
};

TEST_F(DrawingTest, SpriteLandsWhereTheCameraPutsItOverTheBackground) {
  // A 2x2-unit square at world (1, 2): 20 px per unit, centre of the screen at (50, 100).
  Sprite("Shapes/Square", {1, 2}, Color::Hex(0xff0000), "Default", 0, {2, 2});
  world.StepHeadless();
  EXPECT_TRUE(Near(At(70, 60), Color::Hex(0xff0000)));  // world (1, 2)
  EXPECT_TRUE(Near(At(52, 42), Color::Hex(0xff0000)));  // inside, near the corner (0.1, 2.9)
  EXPECT_TRUE(Near(At(47, 60), Color::Hex(0x203040)));  // left of the square
  EXPECT_TRUE(Near(At(5, 195), Color::Hex(0x203040)));  // background
  EXPECT_EQ(renderer->framesDrawn(), 1);
}

TEST_F(DrawingTest, SortingLayersThenOrderThenSubmission) {
  struct Case {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    uint32_t top;
  };
  // A is red, B is blue; both cover the centre.
  const Case cases[] = {
      {"Characters", 0, "Level", 9, 0xff0000},  // later layer wins over a higher order
      {"Level", 0, "Characters", 0, 0x0000ff},
      {"Level", 5, "Level", 2, 0xff0000},          // same layer: higher order on top
      {"Level", 2, "Level", 2, 0x0000ff},          // same order: submitted later on top
      {"NoSuchLayer", 1, "Default", 0, 0xff0000},  // unknown names draw in Default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layerA) + "/" + c.layerB);
    auto& a = Sprite("Shapes/Square", {0, 0}, Color::Hex(0xff0000), c.layerA, c.orderA, {3, 3});
    auto& b = Sprite("Shapes/Square", {0, 0}, Color::Hex(0x0000ff), c.layerB, c.orderB, {3, 3});
    world.StepHeadless();
    EXPECT_TRUE(Near(At(50, 100), Color::Hex(c.top)));
    a.gameObject().Destroy();
    b.gameObject().Destroy();
    world.StepHeadless();
  }
}

TEST_F(DrawingTest, NegativeScaleMirrorsAndAlphaBlends) {
  // A triangle pointing up; flipped on y it points down, so its wide base is at the top.
  Sprite("Shapes/Triangle", {0, 0}, Color::Hex(0x00ff00), "Default", 0, {4, -4});
  // A half-transparent white square over the left background.
  Sprite("Shapes/Square", {-2, -4}, Color(1, 1, 1, 0.5f), "Default", 0, {1, 1});
  world.StepHeadless();
  EXPECT_TRUE(Near(At(80, 70), Color::Hex(0x00ff00)));   // world (1.5, 1.5): the base, now above
  EXPECT_TRUE(Near(At(80, 130), Color::Hex(0x203040)));  // world (1.5, -1.5): beside the tip
  Color bg = Color::Hex(0x203040);
  EXPECT_TRUE(Near(At(10, 180), Color::Lerp(bg, Color::White(), 0.5f), 0.05f));
}

TEST_F(DrawingTest, QuarterTurnedSpritesShowTheirPictureTurned) {
  // A triangle pointing up, turned a quarter: its wide base goes to the side it turns to. The
  // software rasteriser must not draw the turned box as a blit of the unturned picture.
  struct Case {
    float angle;
    Vec2 scale;
    int baseX, tipX;  // pixel columns of world x = +1.5 and -1.5 on the row of world y = 1.5
  };
  const Case cases[] = {
      {90, {4, 4}, 80, 20}, {-90, {4, 4}, 20, 80}, {270, {4, 4}, 20, 80}, {90, {4, 3.6f}, 80, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle));
    auto& tri = Sprite("Shapes/Triangle", {0, 0}, Color::Hex(0x00ff00), "Default", 0, c.scale);
    tri.transform().SetLocalRotation(c.angle);
    world.StepHeadless();
    EXPECT_TRUE(Near(At(c.baseX, 70), Color::Hex(0x00ff00))) << "the base";
    EXPECT_TRUE(Near(At(c.tipX, 70), Color::Hex(0x203040))) << "beside the tip";
    tri.gameObject().Destroy();
    world.StepHeadless();
  }
}

TEST_F(DrawingTest, HugeTurnedSpritesStillSampleTheirOwnPicture) {
  // Stretched and turned far past the screen, as the win popup's rays are on a big phone: the
  // software rasteriser must not lose a triangle or sample another part of the atlas.
  struct Case {
    float scale, angle;
  };
  for (Case c : {Case{40, 0}, Case{400, 30}, Case{2000, 75}, Case{1000, 45}}) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " angle " + std::to_string(c.angle));
    Sprite("Shapes/Triangle", {0, 0}, Color::Hex(0x00ff00), "Default", 0, {1, 1});
    auto& big =
        Sprite("Shapes/Square", {0, 0}, Color::Hex(0xff0000), "Default", 1, {c.scale, c.scale});
    big.transform().SetLocalRotation(c.angle);
    world.StepHeadless();
    EXPECT_EQ(CountPixelsUnlike(Color::Hex(0xff0000)), 0);
    for (auto* go : world.FindObjectsOfType<SpriteRenderer>()) go->gameObject().Destroy();
    world.StepHeadless();
  }
}

TEST_F(DrawingTest, InactiveAndDisabledRenderersDrawNothing) {
  auto& a = Sprite("Shapes/Square", {0, 0}, Color::Hex(0xff0000), "Default", 0, {3, 3});
  a.SetEnabled(false);
  auto& b = Sprite("Shapes/Square", {0, 0}, Color::Hex(0x00ff00), "Default", 0, {3, 3});
  b.gameObject().SetActive(false);
  world.StepHeadless();
  EXPECT_TRUE(Near(At(50, 100), Color::Hex(0x203040)));
}

TEST_F(DrawingTest, DrawablesKeepWorldOrderHoweverTheyComeAndGo) {
  // Equal sort keys: the object created later is on top, whatever order the two were last
  // enabled in. Re-enabling, re-activating and destroying keep the renderer's list in step.
  auto& a = Sprite("Shapes/Square", {0, 0}, Color::Hex(0xff0000), "Default", 0, {3, 3});
  auto& b = Sprite("Shapes/Square", {0, 0}, Color::Hex(0x0000ff), "Default", 0, {3, 3});
  world.StepHeadless();
  EXPECT_TRUE(Near(At(50, 100), Color::Hex(0x0000ff)));
  b.SetEnabled(false);
  a.gameObject().SetActive(false);
  world.StepHeadless();
  EXPECT_TRUE(Near(At(50, 100), Color::Hex(0x203040)));
  EXPECT_EQ(renderer->drawableCount(), 0);
  b.SetEnabled(true);  // b registers first now
  a.gameObject().SetActive(true);
  world.StepHeadless();
  EXPECT_TRUE(Near(At(50, 100), Color::Hex(0x0000ff)));
  b.gameObject().Destroy();
  world.StepHeadless();
  EXPECT_TRUE(Near(At(50, 100), Color::Hex(0xff0000)));
  EXPECT_EQ(renderer->drawableCount(), 1);
}

TEST(DrawableRegistration, DrawablesEnabledBeforeTheRendererExistedAreDrawn) {
  World world;
  auto& go = world.CreateGameObject("Early");
  auto& s = go.AddComponent<SpriteRenderer>();
  s.sprite = "Shapes/Square";
  go.transform().SetLocalScale({20, 20});
  RendererOptions o;
  o.width = 40;
  o.height = 40;
  auto& renderer = world.AddSystem<Renderer>(o, testing_support::ShippedData().string());
  world.StepHeadless();
  EXPECT_EQ(renderer.drawableCount(), 1);
  EXPECT_TRUE(Near(renderer.ReadPixel(20, 20), Color::White()));
  go.Destroy();
  world.StepHeadless();
  EXPECT_EQ(renderer.drawableCount(), 0);
}

TEST_F(DrawingTest, UnknownSpriteLogsOnceAndDrawsNothing) {
  LogCapture log;
  Sprite("No/Such", {0, 0}, Color::White());
  world.StepHeadless();
  world.StepHeadless();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("No/Such"));
}

TEST_F(DrawingTest, ScreenspaceCommandsDrawOverTheWorldInPixelsWithYUp) {
  Sprite("Shapes/Square", {0, 0}, Color::Hex(0xff0000), "Foreground", 100, {20, 20});
  Vec2 quad[4] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};  // bottom-left corner of the screen
  renderer->DrawQuad(quad, Color::Hex(0xffff00), SortKey{Space::Screen, 0, 0});
  world.StepHeadless();
  EXPECT_TRUE(Near(At(5, 195), Color::Hex(0xffff00)));
  EXPECT_TRUE(Near(At(5, 185), Color::Hex(0xff0000)));
}

TEST_F(DrawingTest, ClipLimitsScreenCommands) {
  renderer->PushClip({0, 0, 50, 200});
  Vec2 quad[4] = {{0, 0}, {100, 0}, {100, 200}, {0, 200}};
  renderer->DrawQuad(quad, Color::Hex(0xffffff), SortKey{Space::Screen, 0, 0});
  renderer->PopClip();
  world.StepHeadless();
  EXPECT_TRUE(Near(At(25, 100), Color::White()));
  EXPECT_TRUE(Near(At(75, 100), Color::Hex(0x203040)));
}

TEST_F(DrawingTest, ScreenshotIsAPngOfTheFrame) {
  testing_support::TempDir dir;
  Sprite("Shapes/Circle", {0, 0}, Color::Hex(0xff8800), "Default", 0, {4, 4});
  auto file = (dir.path() / "shots" / "frame.png").string();
  renderer->SetDrawOnlyForCaptures(true);
  world.StepHeadless();  // nothing pending: nothing drawn
  EXPECT_EQ(renderer->framesDrawn(), 0);
  renderer->RequestScreenshot(file);
  world.StepHeadless();
  ASSERT_EQ(renderer->screenshotResults().size(), 1u);
  EXPECT_EQ(renderer->screenshotResults()[0], "");
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, kWidth);
  EXPECT_EQ(rgba->h, kHeight);
  auto px = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f);
  };
  EXPECT_TRUE(Near(px(50, 100), Color::Hex(0xff8800)));
  EXPECT_TRUE(Near(px(50, 20), Color::Hex(0x203040)));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

TEST_F(DrawingTest, ScreenshotToAnUnwritablePlaceReportsTheError) {
  LogCapture log;
  testing_support::TempDir dir;
  auto blocker = dir.Write("file", "x");
  renderer->RequestScreenshot((blocker / "frame.png").string());
  world.StepHeadless();
  ASSERT_EQ(renderer->screenshotResults().size(), 1u);
  EXPECT_NE(renderer->screenshotResults()[0], "");
  EXPECT_EQ(log.CountErrors(), 1);
}

TEST_F(DrawingTest, TextDrawsGlyphPixelsInItsColour) {
  TextStyle style;
  style.pixelSize = 40;
  style.bold = true;
  style.color = Color::Hex(0xffffff);
  renderer->DrawText("HH", style, Affine2D::Translate({50, 100}), {}, SortKey{Space::Screen, 0, 0});
  world.StepHeadless();
  int white = 0;
  for (int y = 85; y < 115; ++y)
    for (int x = 25; x < 75; ++x)
      if (Near(At(x, y), Color::White(), 0.1f)) ++white;
  EXPECT_GT(white, 100);
  Vec2 size = renderer->MeasureText("HH", style);
  EXPECT_GT(size.x, 40);
  EXPECT_GT(size.y, 30);
}

TEST_F(DrawingTest, ZoomingTextReusesAFewRasters) {
  TextStyle style;
  style.color = Color::White();
  for (int i = 0; i < 60; ++i) {
    style.pixelSize = 40 + i * 0.1f;  // a slow zoom: 40 to 46 pixels over a second
    renderer->DrawText("Level 12", style, Affine2D::Translate({50, 100}), {},
                       SortKey{Space::Screen, 0, 0});
    world.StepHeadless();
  }
  EXPECT_LE(renderer->cachedTextCount(), 5);
}

TEST_F(DrawingTest, OutlinedTextKeepsItsFillAtTheAlignedEdge) {
  TextStyle style;
  style.pixelSize = 30;
  style.bold = true;
  style.color = Color::Hex(0xffffff);
  style.outlineColor = Color::Hex(0x000000);
  style.outlineWidth = 4;
  style.align = TextAlign::MiddleRight;
  renderer->DrawText("II", style, Affine2D::Translate({80, 100}), {}, SortKey{Space::Screen, 0, 0});
  world.StepHeadless();
  int rightmostWhite = -1, rightmostInk = -1;
  for (int x = 0; x < kWidth; ++x) {
    Color c = At(x, 100);
    if (Near(c, Color::White(), 0.15f)) rightmostWhite = x;
    if (!Near(c, Color::Hex(0x203040), 0.05f)) rightmostInk = x;
  }
  EXPECT_NEAR(rightmostWhite, 79, 3);           // the fill ends at the anchor...
  EXPECT_GT(rightmostInk, rightmostWhite + 2);  // ...and the outline goes past it
}

}  // namespace
