// Pointer and key state per frame: press, held and release are each seen in one frame, the
// primary pointer follows the first touch, swipes, world points and the UI hook.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct PointerTest : ::testing::Test {
  World world;
  // `world` has to be declared above this member, since members are initialised in the order of
  // declaration and this one calls into it.
  Input& input = world.AddSystem<Input>();
  // Queued events show up in the state only once a frame has been stepped, so each test queues
  // first, calls this, then checks.
  void Frame() { world.StepHeadless(); }
};

TEST_F(PointerTest, PressHeldReleaseEachInTheirFrame) {
  input.QueuePointerDown(0, {10, 20});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.QueuePointerMove(0, {15, 20});
  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the movement since the last frame: from (10, 20) to (15, 20) gives (5, 0). The
  // next frame has no event, so the phase falls back to Stationary.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(5, 0));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.QueuePointerUp(0, {16, 21});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  // The release carries its own position, and the pointer moves there even though no move event
  // was queued.
  EXPECT_EQ(input.mousePosition(), Vec2(16, 21));
  EXPECT_EQ(input.touchCount(), 1);  // the ended touch is still reported in its frame
  Frame();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.touchCount(), 0);
}

// If both were applied in one frame, code that polls for the press could miss the tap. The queue
// is spread out instead: press, release and second press take one frame each, with nothing queued
// again in between.
TEST_F(PointerTest, AReleaseQueuedInThePressFrameWaitsForTheNextFrame) {
  input.QueuePointerDown(0, {10, 10});
  input.QueuePointerUp(0, {10, 10});
  input.QueuePointerDown(0, {30, 30});  // behind the release, so a frame later still
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), Vec2(30, 30));
}

// The ids 3 and 4 show that the primary pointer is chosen by order of arrival, not by being number
// 0. In the frame of its release the first finger is still the primary one; the other takes over a
// frame later.
TEST_F(PointerTest, PrimaryPointerIsTheFirstTouch) {
  input.QueuePointerDown(3, {100, 100});
  Frame();
  input.QueuePointerDown(4, {200, 200});
  Frame();
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_FALSE(input.GetMouseButtonDown(0));  // the second finger is not the primary one
  EXPECT_EQ(input.mousePosition(), Vec2(100, 100));
  input.QueuePointerUp(3, {100, 100});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(input.mousePosition(), Vec2(200, 200));  // the remaining finger takes over
  EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(PointerTest, KeysAndTheBackKey) {
  input.QueueKey(KeyCode::Escape, true);
  // This release waits a frame so that the press can be seen, but it does not hold up the
  // LeftArrow press queued behind it, which still arrives in the first frame.
  input.QueueKey(KeyCode::Escape, false);
  input.QueueKey(KeyCode::LeftArrow, true);
  Frame();
  EXPECT_TRUE(input.backPressed());
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(input.anyKeyDown());
  Frame();
  EXPECT_FALSE(input.backPressed());
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::LeftArrow));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::LeftArrow));
}

// No moves are queued, so each swipe is judged by where the pointer went down and where it came
// up. In the first case x changes by 200 and y by 10, so the larger axis gives Right.
TEST_F(PointerTest, SwipesByDistanceTimeAndAxis) {
  struct Case {
    Vec2 from, to;
    int framesHeld;
    SwipeDirection want;
  };
  const Case cases[] = {
      {{100, 100}, {300, 110}, 5, SwipeDirection::Right},
      {{300, 100}, {100, 90}, 5, SwipeDirection::Left},
      {{100, 100}, {110, 300}, 5, SwipeDirection::Up},  // y grows upwards on screen
      {{100, 300}, {90, 100}, 5, SwipeDirection::Down},
      {{100, 100}, {130, 100}, 5, SwipeDirection::None},   // too short
      {{100, 100}, {300, 100}, 60, SwipeDirection::None},  // too slow (1 s)
  };
  for (const Case& c : cases) {
    input.QueuePointerDown(0, c.from);
    Frame();
    for (int i = 0; i < c.framesHeld; ++i) Frame();
    input.QueuePointerUp(0, c.to);
    Frame();
    EXPECT_EQ(input.swipe(), c.want) << c.to.x << "," << c.to.y;
    // A swipe is reported for one frame only. This extra frame also lets the ended touch go before
    // the next case puts the same pointer down.
    Frame();
    EXPECT_EQ(input.swipe(), SwipeDirection::None);
  }
}

TEST_F(PointerTest, WorldPointAndPointerOverUiHooks) {
  auto& cam = world.CreateGameObject("Camera").AddComponent<Camera>();
  // Half the height of the view in world units: 10 units over 960 pixels make 96 pixels per unit.
  // The point (270, 50) is then in the middle across and (50 - 480) / 96, about -4.48, in height.
  cam.orthographicSize = 5;
  input.SetScreenToWorldHook([this](Vec2 s) { return Camera::Main(world)->ScreenToWorldPoint(s); });
  input.SetPointerOverUIHook([](Vec2 s) { return s.y < 100; });  // a bottom bar of UI
  EXPECT_FALSE(input.IsPointerOverUI());                         // no touch at all
  input.QueuePointerDown(0, {270, 50});
  Frame();
  EXPECT_TRUE(input.IsPointerOverUI());
  Vec2 w = input.pointerWorldPosition();
  EXPECT_NEAR(w.x, 0, 1e-4);
  EXPECT_NEAR(w.y, (50 - 480) / 96.0f, 1e-4);
  input.QueuePointerMove(0, {270, 500});
  Frame();
  EXPECT_FALSE(input.IsPointerOverUI());
  input.QueuePointerUp(0, {270, 50});
  Frame();
  EXPECT_TRUE(input.IsPointerOverUI());  // the released touch still counts in its frame
  Frame();
  EXPECT_FALSE(input.IsPointerOverUI());
}

class FocusListener : public Component {
 public:
  // Both callbacks write to one list, so the order between focus and pause events can be checked
  // too.
  std::vector<std::string> seen;
  int updates = 0;
  void Update() override { ++updates; }
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

TEST_F(PointerTest, LosingFocusPausesTheLoopInThatFrameAndReleasesHeldInput) {
  auto& l = world.CreateGameObject("L").AddComponent<FocusListener>();
  // Starts as true, so that finding false later proves the listener was called.
  bool serviceSaw = true;
  input.AddFocusListener([&](bool f) { serviceSaw = f; });
  input.QueuePointerDown(0, {1, 1});
  input.QueueKey(KeyCode::Space, true);
  Frame();
  int before = l.updates;
  double clockBefore = world.time().time;
  input.QueueFocus(false);
  Frame();
  EXPECT_TRUE(world.paused());
  EXPECT_FALSE(serviceSaw);
  EXPECT_EQ(l.updates, before);  // no Update in the frame focus was lost
  EXPECT_EQ(world.time().time, clockBefore);
  // No release was queued for the touch or the key: losing focus ends both, so nothing stays held
  // while the game is away.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  Frame();
  EXPECT_EQ(l.updates, before);
  input.QueueFocus(true);
  Frame();
  EXPECT_FALSE(world.paused());
  // Stepping still handles queued input while paused, which is how the focus event gets through,
  // and Update runs again in that same frame.
  EXPECT_EQ(l.updates, before + 1);
  EXPECT_EQ(l.seen, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
}

}  // namespace
