// Pointer routing: what a press lands on (top-most target, masks, canvas groups, canvas
// order), clicks and their cancellation, drags of scroll views and sliders, toggles, the
// pointer-over-UI answer, and taps arriving through the input service and a script.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;
using canvastest::CanvasWorld;

TEST(CanvasPointer, TapInsideClicksOnceAndReleaseOutsideDoesNot) {
  CanvasWorld w;
  int clicks = 0;
  w.MakeButton("Play", {0, -300}, {400, 160}, &clicks);
  w.Tap(w.Screen({150, -300}));
  EXPECT_EQ(clicks, 1);
  w.Tap(w.Screen({250, -300}));  // just past the right edge
  EXPECT_EQ(clicks, 1);
  // Pressed on the button, released elsewhere: no click.
  w.system->ProcessPointer({w.Screen({0, -300}), true, true, false});
  w.system->ProcessPointer({w.Screen({0, 300}), false, false, true});
  EXPECT_EQ(clicks, 1);
}

TEST(CanvasPointer, CanvasGroupSwitchesButtonsOffOrLetsThePointerThrough) {
  CanvasWorld w;
  int behind = 0, front = 0;
  w.MakeButton("Behind", {0, 0}, {600, 600}, &behind);
  auto& panel = w.Element("Panel", {.5f, .5f}, {400, 400});
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  auto& button = w.MakeButton("Front", {0, 0}, {300, 300}, &front, &panel.gameObject());

  group.SetInteractable(false);
  EXPECT_FALSE(button.IsInteractable());
  w.Tap(w.Screen({0, 0}));
  // The disabled button still catches the press: nothing behind it is clicked either.
  EXPECT_EQ(front, 0);
  EXPECT_EQ(behind, 0);

  group.blocksRaycasts = false;
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(front, 0);
  EXPECT_EQ(behind, 1);

  // A nested group that ignores its parents turns the button back on.
  group.blocksRaycasts = true;
  auto& inner = button.gameObject().AddComponent<CanvasGroup>();
  inner.SetIgnoreParentGroups(true);
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(front, 1);

  // The button's own flag.
  button.interactable = false;
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(front, 1);
}

// A control keeps its groups' verdict between changes; each way the groups above it can change
// must reach it, also after the verdict was asked for and kept.
TEST(CanvasPointer, ControlsNoticeEveryGroupChangeAboveThem) {
  CanvasWorld w;
  auto& locked = w.Element("Locked", {.5f, .5f}, {400, 400});
  auto& lockedGroup = locked.gameObject().AddComponent<CanvasGroup>();
  lockedGroup.SetInteractable(false);
  auto& panel = w.Element("Panel", {.5f, .5f}, {400, 400});
  auto& button = w.MakeButton("Button", {0, 0}, {300, 300}, nullptr, &panel.gameObject());
  auto* image = button.GetComponent<Image>();
  CanvasGroup* group = &panel.gameObject().AddComponent<CanvasGroup>();

  struct Step {
    const char* change;
    std::function<void()> apply;
    bool interactable;
  };
  const std::vector<Step> steps = {
      {"group switched off", [&] { group->SetInteractable(false); }, false},
      {"group switched on", [&] { group->SetInteractable(true); }, true},
      {"group component disabled while off",
       [&] {
         group->SetInteractable(false);
         group->SetEnabled(false);
       },
       true},
      {"group enabled again", [&] { group->SetEnabled(true); }, false},
      {"group destroyed", [&] { group->Destroy(); }, true},
      {"button moved under a locked panel",
       [&] { button.transform().SetParent(&locked.transform()); }, false},
      {"the locked panel's parent moved (nothing changes)",
       [&] {
         locked.SetAnchoredPosition({10, 0});
       },
       false},
      {"a nested group ignores its parents",
       [&] { button.gameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true); }, true},
      {"the locked group lets go", [&] { lockedGroup.SetInteractable(true); }, true},
  };
  w.world.StepHeadless();
  ASSERT_TRUE(button.IsInteractable());
  for (const Step& step : steps) {
    step.apply();
    // A destroyed group leaves at the end of its frame; its controls see it gone in the next.
    w.world.StepHeadless();
    w.world.StepHeadless();
    EXPECT_EQ(button.IsInteractable(), step.interactable) << step.change;
    // The look follows: the disabled tint exactly when it cannot be pressed.
    bool tinted = image->stateTint == button.disabledColor;
    EXPECT_EQ(tinted, !step.interactable) << step.change;
  }
}

TEST(CanvasPointer, TopMostTargetWinsBySiblingOrderThenCanvasOrder) {
  CanvasWorld w;
  int a = 0, b = 0, c = 0;
  w.MakeButton("A", {0, 0}, {300, 300}, &a);
  auto& bButton = w.MakeButton("B", {50, 0}, {300, 300}, &b);
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(b, 1);  // drawn later, on top
  bButton.transform().SetSiblingIndex(0);
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(a, 1);

  // A second canvas with a higher order sits above the first one whatever the creation order.
  auto& top = w.world.CreateGameObject("Overlay");
  top.AddComponent<Canvas>().sortingOrder = 5;
  w.MakeButton("C", {0, 0}, {100, 100}, &c, &top);
  w.canvas->sortingOrder = 10;
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(a, 2);
  w.canvas->sortingOrder = 0;
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(c, 1);
}

TEST(CanvasPointer, PressOnALabelReachesTheButtonAboveIt) {
  CanvasWorld w;
  int clicks = 0;
  auto& button = w.MakeButton("Next", {0, 0}, {400, 160}, &clicks);
  auto& label = w.Element("Label", {.5f, .5f}, {400, 160}, {}, &button.gameObject());
  label.gameObject().AddComponent<Text>().raycastTarget = true;
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST(CanvasPointer, IsPointerOverUIFollowsTargetsMasksAndGroups) {
  CanvasWorld w;
  auto& panel = w.Element("Panel", {.5f, .5f}, {400, 400});
  panel.gameObject().AddComponent<Image>();
  panel.gameObject().AddComponent<Mask>();
  // A child hanging out of the masked panel: hit only inside the panel.
  auto& child = w.Element("Child", {.5f, .5f}, {300, 300}, {250, 0}, &panel.gameObject());
  child.gameObject().AddComponent<Image>();
  auto& label = w.Element("Label", {.5f, .5f}, {300, 100}, {0, 500});
  label.gameObject().AddComponent<Text>().text = "not a target";

  struct Case {
    Vec2 at;
    bool over;
  } cases[] = {
      {{0, 0}, true},      // the panel
      {{190, 0}, true},    // the child inside the mask
      {{300, 0}, false},   // the child outside the mask
      {{0, 500}, false},   // a label is not a raycast target by default
      {{0, -700}, false},  // empty canvas
  };
  for (auto& c : cases)
    EXPECT_EQ(w.system->IsPointerOverUI(w.Screen(c.at)), c.over) << c.at.x << "," << c.at.y;

  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0);  // invisible but still blocking
  EXPECT_TRUE(w.system->IsPointerOverUI(w.Screen({0, 0})));
  group.blocksRaycasts = false;
  EXPECT_FALSE(w.system->IsPointerOverUI(w.Screen({0, 0})));
  group.blocksRaycasts = true;
  panel.gameObject().SetActive(false);
  EXPECT_FALSE(w.system->IsPointerOverUI(w.Screen({0, 0})));
  w.canvas->SetEnabled(false);
  panel.gameObject().SetActive(true);
  EXPECT_FALSE(w.system->IsPointerOverUI(w.Screen({0, 0})));
}

namespace {
// A horizontal paged scroll view of `pages` full-width pages, each with a button.
struct PagedView {
  ScrollRect* scroll;
  RectTransform* content;
  int clicks = 0;
  PagedView(CanvasWorld& w, int pages) {
    auto& view = w.Element("View", {.5f, .5f}, {800, 600});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<Mask>();
    auto& c = w.Element("Content", {0, 1}, {0, 600}, {}, &view.gameObject());
    c.pivot = {0, 1};
    auto& row = c.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.fitContent = true;
    for (int i = 0; i < pages; ++i) {
      auto& page = w.Element("Page", {.5f, .5f}, {800, 600}, {}, &c.gameObject());
      w.MakeButton("Button", {0, 0}, {300, 200}, &clicks, &page.gameObject());
    }
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    scroll->content = &c;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->paging = true;
    content = &c;
    w.system->UpdateLayout();
  }
};

void Drag(CanvasWorld& w, Vec2 from, Vec2 to, int steps = 6) {
  w.system->ProcessPointer({from, true, true, false});
  for (int i = 1; i <= steps; ++i) {
    w.world.StepHeadless();
    w.system->ProcessPointer({Vec2::Lerp(from, to, float(i) / steps), false, true, false});
  }
  w.system->ProcessPointer({to, false, false, true});
}
}  // namespace

TEST(CanvasPointer, DragOfAScrollViewCancelsTheButtonAndTurnsThePage) {
  CanvasWorld w({1080, 1920});
  PagedView v(w, 3);
  ASSERT_EQ(v.scroll->pageCount(), 3);
  int pageEvents = 0;
  v.scroll->onPageChanged.AddListener([&](int) { ++pageEvents; });

  // A short swipe left starting on the first page's button: no click, next page.
  Drag(w, w.Screen({0, 0}), w.Screen({-150, 0}));
  EXPECT_EQ(v.clicks, 0);
  EXPECT_EQ(v.scroll->currentPage(), 1);
  EXPECT_EQ(pageEvents, 1);
  w.world.RunFor(1.0);
  EXPECT_NEAR(v.content->anchoredPosition().x, -800, 0.5f);

  // A tap on the second page's button clicks it.
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(v.clicks, 1);

  // A tiny drag below the page threshold settles back on the same page.
  Drag(w, w.Screen({0, 200}), w.Screen({-60, 200}));
  w.world.RunFor(1.0);
  EXPECT_EQ(v.scroll->currentPage(), 1);
  EXPECT_NEAR(v.content->anchoredPosition().x, -800, 0.5f);

  // Never past the last page, whatever the swipe.
  Drag(w, w.Screen({300, 200}), w.Screen({-300, 200}));
  Drag(w, w.Screen({300, 200}), w.Screen({-300, 200}));
  Drag(w, w.Screen({300, 200}), w.Screen({-300, 200}));
  w.world.RunFor(1.0);
  EXPECT_EQ(v.scroll->currentPage(), 2);
  EXPECT_NEAR(v.content->anchoredPosition().x, -1600, 0.5f);
  EXPECT_NEAR(v.scroll->normalizedPosition().x, 1, 1e-3f);

  v.scroll->GoToPage(0, true);
  EXPECT_NEAR(v.content->anchoredPosition().x, 0, 1e-3f);
}

TEST(CanvasPointer, FreeScrollStaysInsideTheContent) {
  CanvasWorld w({1080, 1920});
  auto& view = w.Element("View", {.5f, .5f}, {600, 800});
  view.gameObject().AddComponent<Image>();
  auto& content = w.Element("Content", {0, 1}, {600, 2000}, {}, &view.gameObject());
  content.pivot = {0, 1};
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = &content;
  // Dragging down at the top does nothing; dragging up scrolls, with inertia, then stops at
  // the end of the content.
  Drag(w, w.Screen({0, 0}), w.Screen({0, -300}));
  EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);
  Drag(w, w.Screen({0, -300}), w.Screen({0, 300}));
  float afterDrag = content.anchoredPosition().y;
  EXPECT_NEAR(afterDrag, 600, 1.0f);
  w.world.RunFor(0.5);
  EXPECT_GT(content.anchoredPosition().y, afterDrag);  // kept moving
  for (int i = 0; i < 5; ++i) Drag(w, w.Screen({0, -300}), w.Screen({0, 300}), 2);
  w.world.RunFor(3.0);
  EXPECT_NEAR(content.anchoredPosition().y, 1200, 1e-3f);  // 2000 tall in an 800 view
  EXPECT_NEAR(scroll.normalizedPosition().y, 0, 1e-4f);
}

TEST(CanvasPointer, TogglesFlipAndSlidersFollowThePointer) {
  CanvasWorld w({1080, 1920});
  auto& t = w.Element("Sound", {.5f, .5f}, {200, 100}, {0, 400});
  t.gameObject().AddComponent<Image>();
  auto& toggle = t.gameObject().AddComponent<Toggle>();
  auto& check = w.Element("On", {.5f, .5f}, {50, 50}, {}, &t.gameObject());
  toggle.graphic = &check.gameObject();
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  w.world.StepHeadless();
  EXPECT_FALSE(check.gameObject().activeSelf());
  w.Tap(w.Screen({0, 400}));
  w.Tap(w.Screen({0, 400}));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  toggle.SetIsOn(true, false);
  EXPECT_TRUE(check.gameObject().activeSelf());
  EXPECT_EQ(seen.size(), 2u);

  auto& s = w.Element("Volume", {.5f, .5f}, {800, 60}, {0, -400});
  s.gameObject().AddComponent<Image>();
  auto& slider = s.gameObject().AddComponent<Slider>();
  auto& fill = w.Element("Fill", {0, 0}, {0, 0}, {}, &s.gameObject());
  fill.anchorMax = {0, 1};
  slider.fillRect = &fill;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  w.system->ProcessPointer({w.Screen({-200, -400}), true, true, false});  // a quarter along
  EXPECT_FLOAT_EQ(slider.value, 3);  // 2.5 rounds to the nearest whole number
  w.system->ProcessPointer({w.Screen({1000, -400}), false, true, false});  // dragged far right
  w.system->ProcessPointer({w.Screen({1000, -400}), false, false, true});
  EXPECT_FLOAT_EQ(slider.value, 10);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 1);
}

TEST(CanvasPointer, ButtonShrinksWhilePressedAndRestoresItsScale) {
  CanvasWorld w;
  auto& b = w.MakeButton("Play", {0, 0}, {300, 120}, nullptr);
  b.transform().SetLocalScale({1.5f, 1.5f});
  w.system->ProcessPointer({w.Screen({0, 0}), true, true, false});
  w.world.RunFor(0.3);
  EXPECT_NEAR(b.transform().localScale().x, 1.5f * b.pressedScale, 1e-4f);
  w.system->ProcessPointer({w.Screen({0, 0}), false, false, true});
  w.world.RunFor(0.3);
  EXPECT_NEAR(b.transform().localScale().x, 1.5f, 1e-4f);
}

TEST(CanvasPointer, TapsQueuedOnTheInputServiceAndFromAScriptReachAButton) {
  World world;
  auto& input = world.AddSystem<Input>();
  input.SetScreenSize(540, 960);
  auto& system = world.AddSystem<CanvasSystem>(nullptr);
  system.SetScreenSize({540, 960});
  auto& root = world.CreateGameObject("Canvas");
  root.AddComponent<Canvas>();
  auto& go = world.CreateGameObject("Play", &root.transform());
  auto& rt = go.AddComponent<RectTransform>();
  rt.sizeDelta = {400, 200};
  rt.SetAnchoredPosition({0, -400});  // centre at (270, 280) px, y up
  go.AddComponent<Image>();
  int clicks = 0;
  go.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

  input.QueuePointerDown(0, {270, 280});
  input.QueuePointerUp(0, {270, 280});
  world.StepHeadless();
  EXPECT_TRUE(input.IsPointerOverUI());
  world.StepHeadless();
  EXPECT_EQ(clicks, 1);

  // Script coordinates are from the top-left corner: y 680 from the top is 280 from the bottom.
  std::string error;
  auto script = ScriptedInput::Parse("0.2 tap 270 680\n0.5 tap 20 20\n", "taps.txt", error);
  ASSERT_TRUE(script) << error;
  input.SetScript(*script);
  world.RunFor(1.0);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(input.IsPointerOverUI({20, 940}));
}

TEST(CanvasPointer, ANestedCanvasBelongsToItsParent) {
  CanvasWorld w;
  int clicks = 0;
  auto& inner = w.Element("Inner", {.5f, .5f}, {400, 400});
  inner.gameObject().AddComponent<Canvas>();
  w.MakeButton("Play", {0, 0}, {200, 200}, &clicks, &inner.gameObject());
  EXPECT_EQ(w.system->Canvases(), (std::vector<Canvas*>{w.canvas}));
  w.Tap(w.Screen({0, 0}));
  EXPECT_EQ(clicks, 1);  // once, not once per canvas
  inner.gameObject().SetActive(false);
  EXPECT_FALSE(w.system->IsPointerOverUI(w.Screen({0, 0})));
}

TEST(CanvasPointer, VerticalPagingTurnsPagesUpwards) {
  CanvasWorld w({1080, 1920});
  auto& view = w.Element("View", {.5f, .5f}, {600, 500});
  view.gameObject().AddComponent<Image>();
  auto& content = w.Element("Content", {0, 1}, {600, 0}, {}, &view.gameObject());
  content.pivot = {0, 1};
  auto& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
  column.fitContent = true;
  for (int i = 0; i < 4; ++i) w.Element("Page", {.5f, .5f}, {600, 500}, {}, &content.gameObject());
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.paging = true;
  w.system->UpdateLayout();
  ASSERT_EQ(scroll.pageCount(), 4);
  Drag(w, w.Screen({0, -100}), w.Screen({0, 50}));  // a flick upwards shows the next page
  w.world.RunFor(1.0);
  EXPECT_EQ(scroll.currentPage(), 1);
  EXPECT_NEAR(content.anchoredPosition().y, 500, 0.5f);
  Drag(w, w.Screen({0, 50}), w.Screen({0, -150}));  // and downwards the previous one
  w.world.RunFor(1.0);
  EXPECT_EQ(scroll.currentPage(), 0);
  EXPECT_NEAR(content.anchoredPosition().y, 0, 0.5f);
  EXPECT_NEAR(scroll.normalizedPosition().y, 1, 1e-4f);  // at the top
}

TEST(CanvasPointer, ToggleGroupKeepsOneOn) {
  CanvasWorld w({1080, 1920});
  auto& holder = w.Element("Tabs", {.5f, .5f}, {900, 200});
  auto& group = holder.gameObject().AddComponent<ToggleGroup>();
  Toggle* tabs[3];
  for (int i = 0; i < 3; ++i) {
    auto& t =
        w.Element("Tab", {.5f, .5f}, {250, 150}, {-300.0f + 300 * i, 0}, &holder.gameObject());
    t.gameObject().AddComponent<Image>();
    tabs[i] = &t.gameObject().AddComponent<Toggle>();
    tabs[i]->group = &group;
  }
  tabs[0]->SetIsOn(true);
  w.Tap(w.Screen({300, 0}));
  EXPECT_FALSE(tabs[0]->isOn);
  EXPECT_TRUE(tabs[2]->isOn);
  w.Tap(w.Screen({300, 0}));  // the one that is on cannot be switched off by a tap
  EXPECT_TRUE(tabs[2]->isOn);
  group.allowSwitchOff = true;
  w.Tap(w.Screen({300, 0}));
  EXPECT_FALSE(tabs[2]->isOn);
}
