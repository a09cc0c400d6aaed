// Rect layout: anchors, pivots, sizes and positions resolved to screen pixels at two window
// sizes, the canvas scale, nesting, rotation and scale about the pivot, the safe area and the
// layout groups.
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/SafeArea.h"

using namespace engine;
using canvastest::CanvasWorld;
using canvastest::RectNear;

namespace {

// An expected coordinate as a multiple of the canvas extent plus an offset (canvas units).
struct Lin {
  float k, c;
  float At(float extent) const { return k * extent + c; }
};

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
  Lin x, y, w, h;  // the expected rectangle from the canvas's bottom-left corner
};

const LayoutCase kCases[] = {
    {"centre",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {200, 100},
     {10, 20},
     {.5f, -90},
     {.5f, -30},
     {0, 200},
     {0, 100}},
    {"bottom-left",
     {0, 0},
     {0, 0},
     {0, 0},
     {200, 100},
     {10, 20},
     {0, 10},
     {0, 20},
     {0, 200},
     {0, 100}},
    {"top-right",
     {1, 1},
     {1, 1},
     {1, 1},
     {200, 100},
     {10, 20},
     {1, -190},
     {1, -80},
     {0, 200},
     {0, 100}},
    {"stretch both",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-40, -60},
     {10, 20},
     {0, 30},
     {0, 50},
     {1, -40},
     {1, -60}},
    {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 150}, {0, -30}, {0, 0}, {1, -180}, {1, 0}, {0, 150}},
    {"left column",
     {0, 0},
     {0, 1},
     {0, .5f},
     {300, -100},
     {0, 0},
     {0, 0},
     {0, 50},
     {0, 300},
     {1, -100}},
    {"pivot top-left at centre",
     {.5f, .5f},
     {.5f, .5f},
     {0, 1},
     {200, 100},
     {10, 20},
     {.5f, 10},
     {.5f, -80},
     {0, 200},
     {0, 100}},
    {"pivot outside the box",
     {.5f, 0},
     {.5f, 0},
     {2, -1},
     {100, 50},
     {0, 0},
     {.5f, -200},
     {0, 50},
     {0, 100},
     {0, 50}},
};

struct Window {
  Vec2 screen;
  float match;
  float scale;  // expected pixels per canvas unit
  Vec2 canvas;  // expected canvas size
};

const Window kWindows[] = {
    {{540, 960}, 0.5f, 0.5f, {1080, 1920}},    // the default portrait window
    {{1080, 1440}, 0.0f, 1.0f, {1080, 1440}},  // a squatter screen matched on width
};

}  // namespace

TEST(CanvasLayout, AnchorAndPivotTableAtTwoWindowSizes) {
  for (const Window& win : kWindows) {
    CanvasWorld w(win.screen);
    w.canvas->scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    w.canvas->matchWidthOrHeight = win.match;
    ASSERT_NEAR(w.canvas->scaleFactor(), win.scale, 1e-5f);
    ASSERT_NEAR(w.canvas->size().x, win.canvas.x, 1e-2f);
    ASSERT_NEAR(w.canvas->size().y, win.canvas.y, 1e-2f);
    for (const LayoutCase& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(win.screen.x)) + "x" +
                   std::to_string(int(win.screen.y)));
      auto& rt = w.Element(c.name, {}, c.sizeDelta, c.position);
      rt.anchorMin = c.anchorMin;
      rt.anchorMax = c.anchorMax;
      rt.pivot = c.pivot;
      float s = win.scale;
      Rect want{c.x.At(win.canvas.x) * s, c.y.At(win.canvas.y) * s, c.w.At(win.canvas.x) * s,
                c.h.At(win.canvas.y) * s};
      EXPECT_TRUE(RectNear(rt.ScreenRect(), want));
      // The pivot is where the anchored position puts it.
      Vec2 pivotScreen{want.x + c.pivot.x * want.width, want.y + c.pivot.y * want.height};
      EXPECT_NEAR(rt.ScreenPosition().x, pivotScreen.x, 0.01f);
      EXPECT_NEAR(rt.ScreenPosition().y, pivotScreen.y, 0.01f);
      rt.gameObject().Destroy();
    }
  }
}

TEST(CanvasLayout, ScaleBlendsWidthAndHeightInLogSpace) {
  struct Case {
    Vec2 screen;
    float match, want;
  } cases[] = {
      {{1080, 1920}, 0.5f, 1.0f}, {{540, 960}, 0.0f, 0.5f},
      {{540, 960}, 1.0f, 0.5f},   {{1080, 960}, 0.0f, 1.0f},
      {{1080, 960}, 1.0f, 0.5f},  {{1080, 960}, 0.5f, 0.70711f},  // the geometric mean of 1 and 0.5
      {{0, 0}, 0.5f, 1.0f},  // no screen yet: unscaled, never zero
  };
  for (auto& c : cases)
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}, c.match), c.want, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// The game's canvases expand: the whole 1080x1920 reference fits inside the safe area from a
// 3:4 tablet to a 9:21 phone, and the longer side shows more canvas.
TEST(CanvasLayout, ExpandFitsTheReferenceInsideTheSafeArea) {
  struct Case {
    Vec2 screen;
    float top, bottom;
    float scale;
    Vec2 canvas;
  } cases[] = {
      {{1080, 1920}, 0, 0, 1.0f, {1080, 1920}},
      {{1080, 2400}, 0, 0, 1.0f, {1080, 2400}},                     // 20:9: taller canvas
      {{1536, 2048}, 0, 0, 2048.0f / 1920, {1440, 1920}},           // 3:4: wider canvas
      {{1080, 1920}, 96, 0, 1824.0f / 1920, {1136.84f, 2021.05f}},  // a notch: a bit smaller
      {{540, 960}, 0, 0, 0.5f, {1080, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
    CanvasWorld w(c.screen);
    w.system->SetSafeAreaInsets(0, c.bottom, 0, c.top);
    EXPECT_NEAR(w.canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(w.canvas->size().x, c.canvas.x, 0.05f);
    EXPECT_NEAR(w.canvas->size().y, c.canvas.y, 0.05f);
    Rect safe = w.system->safeArea();
    EXPECT_LE(1080 * c.scale, safe.width + 0.01f);
    EXPECT_LE(1920 * c.scale, safe.height + 0.01f);
  }
}

TEST(CanvasLayout, ChildrenFollowTheirParentAndItsPivotRotationAndScale) {
  CanvasWorld w({1080, 1920});
  auto& panel = w.Element("Panel", {.5f, .5f}, {400, 300});
  auto& corner = w.Element("Corner", {1, 0}, {50, 50}, {-5, 5}, &panel.gameObject());
  corner.pivot = {1, 0};
  // Panel spans 340..740 x 810..1110; the corner sits inside its bottom-right corner.
  EXPECT_TRUE(RectNear(corner.ScreenRect(), {685, 815, 50, 50}));

  // Scaling the panel about its pivot (its centre) doubles the offsets from the centre.
  panel.transform().SetLocalScale({2, 2});
  EXPECT_TRUE(RectNear(panel.ScreenRect(), {140, 660, 800, 600}));
  EXPECT_TRUE(RectNear(corner.ScreenRect(), {830, 670, 100, 100}));

  // A quarter turn swaps the box's extents; the pivot stays put.
  panel.transform().SetLocalScale({1, 1});
  panel.transform().SetLocalRotation(90);
  EXPECT_TRUE(RectNear(panel.ScreenRect(), {390, 760, 300, 400}));
  EXPECT_NEAR(panel.ScreenPosition().x, 540, 1e-3f);
  EXPECT_NEAR(panel.ScreenPosition().y, 960, 1e-3f);
  // A screen point maps back into the turned box.
  EXPECT_TRUE(panel.ContainsScreenPoint({540, 1150}));  // 190 above the centre: inside (200)
  EXPECT_FALSE(panel.ContainsScreenPoint({740, 960}));  // 200 right: outside (150)
}

TEST(CanvasLayout, SetSizeKeepsStretchedAnchors) {
  CanvasWorld w({1080, 1920});
  auto& bar = w.Element("Bar", {}, {});
  bar.anchorMin = {0, 0};
  bar.anchorMax = {1, 0};
  bar.pivot = {.5f, 0};
  bar.SetSize({1000, 120});
  EXPECT_NEAR(bar.sizeDelta.x, -80, 1e-4f);
  EXPECT_TRUE(RectNear(bar.ScreenRect(), {40, 0, 1000, 120}));
}

TEST(CanvasLayout, SafeAreaInsetsTheElementByTheScreenMargins) {
  CanvasWorld w({540, 960});
  w.system->SetSafeAreaInsets(0, 34, 0, 88);
  auto& safe = w.Element("Safe", {}, {});
  safe.gameObject().AddComponent<SafeArea>();
  auto& top = w.Element("TopBar", {.5f, 1}, {1080, 100}, {}, &safe.gameObject());
  top.pivot = {.5f, 1};
  w.system->UpdateLayout();
  EXPECT_TRUE(RectNear(safe.ScreenRect(), {0, 34, 540, 838}));
  // The bar hangs from the safe top edge, not from the notch.
  EXPECT_NEAR(top.ScreenRect().y + top.ScreenRect().height, 872, 0.01f);
}

TEST(CanvasLayout, HorizontalAndVerticalGroupsPlaceChildrenInOrder) {
  CanvasWorld w({1080, 1920});
  auto& row = w.Element("Row", {.5f, .5f}, {1000, 200});
  auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.padding = {20, 20, 10, 10};
  h.spacing = 30;
  h.childAlignment = TextAlign::MiddleCenter;
  RectTransform* items[3];
  for (int i = 0; i < 3; ++i)
    items[i] = &w.Element("Item", {.5f, .5f}, {100 + 50.0f * i, 80}, {}, &row.gameObject());
  // An inactive child takes no place.
  w.Element("Hidden", {.5f, .5f}, {500, 80}, {}, &row.gameObject()).gameObject().SetActive(false);
  w.system->UpdateLayout();
  // Items 100+150+200 plus 2 gaps of 30 = 510, centred in 960 between the paddings.
  float x = 40 + 20 + (960 - 510) / 2.0f;
  for (int i = 0; i < 3; ++i) {
    Rect r = items[i]->ScreenRect();
    EXPECT_NEAR(r.x, x, 0.01f) << i;
    EXPECT_NEAR(r.y, 960 - 40, 0.01f) << i;  // vertically centred in the row
    x += r.width + 30;
  }

  auto& column = w.Element("Column", {0, 1}, {300, 10});
  column.pivot = {0, 1};
  auto& v = column.gameObject().AddComponent<VerticalLayoutGroup>();
  v.spacing = 10;
  v.controlChildSize = true;
  v.fitContent = true;
  for (int i = 0; i < 4; ++i) w.Element("Line", {.5f, .5f}, {50, 60}, {}, &column.gameObject());
  w.system->UpdateLayout();
  EXPECT_NEAR(column.size().y, 4 * 60 + 3 * 10, 0.01f);
  Rect first =
      column.transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_TRUE(RectNear(first, {0, 1920 - 60, 300, 60}));  // stretched to the column's width
}

TEST(CanvasLayout, GridFillsRowsAndFitsItsHeight) {
  CanvasWorld w({1080, 1920});
  auto& grid = w.Element("Grid", {.5f, 1}, {700, 0});
  grid.pivot = {.5f, 1};
  auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
  g.cellSize = {200, 150};
  g.spacing = {50, 20};
  g.fitContent = true;
  RectTransform* cells[7];
  for (int i = 0; i < 7; ++i)
    cells[i] = &w.Element("Cell", {.5f, .5f}, {10, 10}, {}, &grid.gameObject());
  w.system->UpdateLayout();
  // 700 wide holds 3 columns of 200 with 50 between; 7 cells make 3 rows.
  EXPECT_NEAR(grid.size().y, 3 * 150 + 2 * 20, 0.01f);
  float left = 540 - 350, top = 1920;
  EXPECT_TRUE(RectNear(cells[0]->ScreenRect(), {left, top - 150, 200, 150}));
  EXPECT_TRUE(RectNear(cells[2]->ScreenRect(), {left + 500, top - 150, 200, 150}));
  EXPECT_TRUE(RectNear(cells[3]->ScreenRect(), {left, top - 320, 200, 150}));
  EXPECT_TRUE(RectNear(cells[6]->ScreenRect(), {left, top - 490, 200, 150}));

  int columns, rows;
  g.constraint = GridConstraint::FixedRowCount;
  g.constraintCount = 2;
  g.GridSize(7, {700, 300}, columns, rows);
  EXPECT_EQ(columns, 4);
  EXPECT_EQ(rows, 2);
}
