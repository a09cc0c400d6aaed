// What the canvas draws: colours at known pixels for images, rounded corners, fills, masks,
// canvas-group alpha, canvas order, and texts — read back from the offscreen surface.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

constexpr uint32_t kBackground = 0x102030;

::testing::AssertionResult Near(Color got, Color want, float tol = 0.04f) {
  if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
      std::fabs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

// A 540×960 offscreen surface (canvas scale 0.5) with a camera clearing to kBackground.
struct CanvasDraw : ::testing::Test {
  World world;
  Renderer* renderer = nullptr;
  Canvas* canvas = nullptr;

  CanvasDraw() {
    RendererOptions o;
    o.width = 540;
    o.height = 960;
    renderer = &world.AddSystem<Renderer>(o, testing_support::ShippedData().string());
    world.AddSystem<CanvasSystem>(renderer);
    world.CreateGameObject("Camera").AddComponent<Camera>().backgroundColor =
        Color::Hex(kBackground);
    canvas = &world.CreateGameObject("Canvas").AddComponent<Canvas>();
  }
  // An image; `pos` and `size` in canvas units from the centre.
  Image& Box(Vec2 pos, Vec2 size, uint32_t rgb, Transform* parent = nullptr) {
    auto& go = world.CreateGameObject("Box", parent ? parent : &canvas->transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(pos);
    auto& img = go.AddComponent<Image>();
    img.SetColor(Color::Hex(rgb));
    return img;
  }
  // Pixel at canvas point (from the centre, y up).
  Color At(Vec2 canvasPoint) {
    Vec2 p = Vec2{270, 480} + canvasPoint * 0.5f;
    return renderer->ReadPixel(int(p.x), int(960 - p.y));
  }
  void Draw() {
    if (const char* dir = std::getenv("TT_CANVAS_SHOTS"))
      renderer->RequestScreenshot(std::string(dir) + "/" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                  ".png");
    world.StepHeadless();
  }
};

}  // namespace

TEST_F(CanvasDraw, ImagesLandInTheirRectanglesInHierarchyOrder) {
  Image& back = Box({0, 0}, {800, 800}, 0xff0000);
  Box({200, 0}, {200, 200}, 0x00ff00, &back.transform());  // a child draws over its parent
  Draw();
  EXPECT_TRUE(Near(At({-300, 0}), Color::Hex(0xff0000)));
  EXPECT_TRUE(Near(At({200, 0}), Color::Hex(0x00ff00)));
  EXPECT_TRUE(Near(At({0, 500}), Color::Hex(kBackground)));
  EXPECT_TRUE(Near(At({-390, 390}), Color::Hex(0xff0000)));  // a square corner
}

TEST_F(CanvasDraw, RoundedCornersOutlinesAndGradients) {
  Image& card = Box({0, 0}, {600, 400}, 0xffffff);
  card.shape = ImageShape::RoundRect;
  card.cornerRadius = 80;
  card.outlineColor = Color::Hex(0x0000ff);
  card.outlineWidth = 20;
  Image& bar = Box({0, -600}, {800, 200}, 0xff0000);
  bar.gradient = true;
  bar.gradientColor = Color::Hex(0x0000ff);
  Draw();
  EXPECT_TRUE(Near(At({0, 0}), Color::White()));
  EXPECT_TRUE(Near(At({-290, 0}), Color::Hex(0x0000ff)));       // in the outline band
  EXPECT_TRUE(Near(At({-295, 195}), Color::Hex(kBackground)));  // cut off by the round corner
  EXPECT_TRUE(Near(At({-250, 150}), Color::White()));           // inside the round corner
  Color top = At({0, -510}), bottom = At({0, -690});
  EXPECT_GT(top.r, 0.85f);
  EXPECT_GT(bottom.b, 0.85f);
  EXPECT_TRUE(Near(At({0, -600}), Color(0.5f, 0, 0.5f), 0.06f));  // halfway down
}

TEST_F(CanvasDraw, FillAmountCutsHorizontallyAndRadially) {
  Image& bar = Box({0, 400}, {800, 100}, 0x00ff00);
  bar.fillMethod = FillMethod::Horizontal;
  bar.SetFillAmount(0.25f);
  Image& dial = Box({0, -300}, {400, 400}, 0xffff00);
  dial.fillMethod = FillMethod::Radial360;
  dial.fillOrigin = 2;        // from the top
  dial.SetFillAmount(0.25f);  // clockwise: the top-right quarter
  // From the bottom, clockwise, 70 %: round by the left and the top to 18 degrees above the
  // right-hand axis.
  Image& pie = Box({300, -300}, {300, 300}, 0xff00ff);
  pie.fillMethod = FillMethod::Radial360;
  pie.SetFillAmount(0.7f);
  Draw();
  EXPECT_TRUE(Near(At({280, -380}), Color::Hex(0xff00ff)));     // just left of straight down
  EXPECT_TRUE(Near(At({300, -200}), Color::Hex(0xff00ff)));     // on the axis above the centre
  EXPECT_TRUE(Near(At({200, -300}), Color::Hex(0xff00ff)));     // on the axis left of it
  EXPECT_TRUE(Near(At({380, -380}), Color::Hex(kBackground)));  // bottom right
  EXPECT_TRUE(Near(At({380, -320}), Color::Hex(kBackground)));  // right, a little down
  EXPECT_TRUE(Near(At({380, -250}), Color::Hex(0xff00ff)));     // right, above where it ends
  EXPECT_TRUE(Near(At({-350, 400}), Color::Hex(0x00ff00)));
  EXPECT_TRUE(Near(At({-250, 400}), Color::Hex(0x00ff00)));
  EXPECT_TRUE(Near(At({-150, 400}), Color::Hex(kBackground)));
  EXPECT_TRUE(Near(At({100, -200}), Color::Hex(0xffff00)));      // top right
  EXPECT_TRUE(Near(At({-100, -200}), Color::Hex(kBackground)));  // top left
  EXPECT_TRUE(Near(At({100, -400}), Color::Hex(kBackground)));   // bottom right
}

TEST_F(CanvasDraw, MasksClipAndGroupsFadeAndCanvasesStack) {
  Image& window = Box({0, 0}, {400, 400}, 0x000000);
  window.gameObject().AddComponent<Mask>();
  Box({300, 0}, {400, 200}, 0xffffff, &window.transform());  // half outside the mask
  Image& faded = Box({0, 600}, {300, 300}, 0xffffff);
  faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  // A second canvas drawn above the first at the bottom.
  auto& top = world.CreateGameObject("Top");
  top.AddComponent<Canvas>().sortingOrder = 1;
  Box({0, -600}, {300, 300}, 0x0000ff, &top.transform());
  Box({0, -600}, {500, 500}, 0xff0000);  // created later, on the lower canvas
  Draw();
  EXPECT_TRUE(Near(At({150, 0}), Color::White()));
  EXPECT_TRUE(Near(At({250, 0}), Color::Hex(kBackground)));  // clipped away
  Color bg = Color::Hex(kBackground);
  EXPECT_TRUE(Near(At({0, 600}), Color::Lerp(bg, Color::White(), 0.5f), 0.05f));
  EXPECT_TRUE(Near(At({0, -600}), Color::Hex(0x0000ff)));
  EXPECT_TRUE(Near(At({200, -600}), Color::Hex(0xff0000)));
}

TEST_F(CanvasDraw, TextIsDrawnInsideItsBoxAndAligned) {
  auto& go = world.CreateGameObject("Title", &canvas->transform());
  auto& rt = go.AddComponent<RectTransform>();
  rt.sizeDelta = {1000, 200};
  auto& text = go.AddComponent<Text>();
  text.text = "WWWWWW";
  text.fontSize = 120;
  text.bold = true;
  text.SetColor(Color::White());
  text.alignment = TextAlign::MiddleLeft;
  Draw();
  // Count lit pixels in the left and right halves of the box.
  int left = 0, right = 0, outside = 0;
  for (int y = 430; y < 530; y += 2)
    for (int x = 0; x < 540; x += 2) {
      bool lit = renderer->ReadPixel(x, y).r > 0.5f;
      if (x < 20 || x > 520)
        outside += lit;
      else if (x < 270)
        left += lit;
      else
        right += lit;
    }
  EXPECT_GT(left, 200);
  EXPECT_GT(left, right);  // left aligned
  EXPECT_EQ(outside, 0);
}

TEST_F(CanvasDraw, APictureFromPixelsShowsUntilItsOwnerDropsIt) {
  // Left half red, right half blue; the alpha bytes are ignored for an opaque picture.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      uint8_t a[4] = {uint8_t(x < 4 ? 255 : 0), 0, uint8_t(x < 4 ? 0 : 255), 0};
      rgba.insert(rgba.end(), a, a + 4);
    }
  std::shared_ptr<const PixelTexture> picture =
      PixelTexture::Create(renderer, 8, 4, rgba, /*opaque*/ true);
  ASSERT_TRUE(picture);
  TextureId id = picture->id();
  ASSERT_NE(id, kWhiteTexture);
  Image& image = Box({0, 0}, {800, 400}, 0xffffff);
  image.SetTexture(picture);
  Draw();
  EXPECT_TRUE(Near(At({-300, 0}), Color::Hex(0xff0000)));
  EXPECT_TRUE(Near(At({300, 0}), Color::Hex(0x0000ff)));

  picture.reset();  // the cache let go: the texture is freed, the image shows its own colour
  EXPECT_EQ(renderer->textures().Get(id), nullptr);
  EXPECT_EQ(image.texture(), nullptr);
  Draw();
  EXPECT_TRUE(Near(At({-300, 0}), Color::White()));

  EXPECT_EQ(PixelTexture::Create(renderer, 8, 4, std::vector<uint8_t>(5), true), nullptr)
      << "pixels that do not match the size";
  EXPECT_EQ(PixelTexture::Create(renderer, 0, 4, {}, true), nullptr);
}
