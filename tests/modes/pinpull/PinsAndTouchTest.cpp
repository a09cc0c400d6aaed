// Pins, track pins, levers and the touch input that pulls them: press selects, release pulls
// wherever it happens, held fingers cut rope links, touches wait for the intro to end.
#include <gtest/gtest.h>

#include "PinPullFixture.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/core/Resources.h"
#include "engine/kit/PathMover.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/pinpull/LeverPulllBase.h"
#include "modes/pinpull/Rope.h"
#include "modes/pinpull/StickBarrier.h"
#include "modes/pinpull/StickBarrierMoveTrackController.h"
#include "modes/pinpull/TouchManager.h"
#include "shell/ShellPlatformComponents.h"
#include "support/TestSupport.h"
#include "ui/UiComponents.h"

using namespace game::pinpull;
using engine::Vec2;

namespace {

// Each test gets its own world with a level loaded and the intro already over, so touches work
// from the first line of a test. The level starts without pin objects; a test adds what it needs
// through Pin or builds its own. `ctrl` and `touch` point at objects owned by `w` and are valid
// only as long as it lives.
struct PinsTest : ::testing::Test {
  PinPullWorld w;
  LevelPinPullController* ctrl = nullptr;
  TouchManager* touch = nullptr;

  void SetUp() override {
    // The 2 is just the declared pin count, with no pins behind it. Tests compare
    // `currentStickBarrie` with it: one counted pull takes it from 2 to 1.
    ctrl = &w.MakeLevel(2, 0, LevelPinPullType::Coin);
    auto& t = w.world->CreateGameObject("TouchManager").AddComponent<TouchManager>();
    // Must name the layer that Pin and the track pin boxes are put on, or a press would find
    // nothing to select.
    t.layerMaskBarrier = {"Pin"};
    touch = &t;
    w.Load(*ctrl);
    w.Run(0.2);
    // Without this the level would still be in its intro, where touches are ignored.
    w.StartPlay();
  }

  // A pin lying at `at`, 2 units long, with a counting mover.
  StickBarrier& Pin(Vec2 at, bool counted = true) {
    auto& go = w.Box("Pin", at, {2, 0.3}, "Pin", "StickBarrie");
    // This mover counts calls and moves nothing, so the pin stays under the finger and a test can
    // tap the same point again.
    go.AddComponent<CountingMover>();
    auto& pin = go.AddComponent<StickBarrier>();
    pin.canApartTotalStick = counted;
    return pin;
  }
  // Dereferences the mover without a check, so `c` must sit on an object that has a CountingMover.
  static int Moves(engine::Component& c) { return c.GetComponent<CountingMover>()->moves; }
};

}  // namespace

// All cases run in one world, one pin at a time. The third case matters most: a release over a pin
// does nothing, because the press is what selects.
TEST_F(PinsTest, ReleaseAnywhereAfterAPressOnThePinPullsIt) {
  struct Case {
    const char* what;
    Vec2 down, up;
    bool pulled;
  };
  const Case cases[] = {
      {"tap on the pin", {0, 0}, {0, 0}, true},
      {"press on the pin, release far away", {0.5f, 0}, {3, 4}, true},
      {"press on empty space, release on the pin", {3, 4}, {0, 0}, false},
      {"press and release on empty space", {3, 4}, {-3, -4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& pin = Pin({0, 0});
    w.Touch(c.down, c.up);
    EXPECT_EQ(pin.isMove, c.pulled);
    EXPECT_EQ(Moves(pin), c.pulled ? 1 : 0);
    EXPECT_FALSE(touch->barrier) << "the selection ends with the release";
    pin.gameObject().Destroy();
    // The frame lets the destroyed pin go before the next case puts a new one at the same spot.
    w.Frames(1);
  }
}

TEST_F(PinsTest, APinIsPulledOnceAndCountsOnlyWhenCounted) {
  auto& counted = Pin({0, 0});
  // Two units above the other pin, and both are 0.3 high, so a tap hits one of them and not the
  // other.
  auto& loose = Pin({0, 2}, false);
  w.Touch({0, 2}, {0, 2});
  EXPECT_TRUE(loose.isMove);
  EXPECT_EQ(w.level->currentStickBarrie, 2) << "an uncounted pin does not count";
  w.Touch({0, 0}, {0, 0});
  w.Touch({0, 0}, {0, 0});
  EXPECT_EQ(Moves(counted), 1) << "a second pull is ignored";
  EXPECT_EQ(w.level->currentStickBarrie, 1);
  EXPECT_FALSE(w.level->allStickBarrieMove);
  // Three taps but two sounds: one for the loose pin, one for the counted pin, none for the
  // repeated tap. DragBar has only a lower bound, so the test leaves open whether the ignored tap
  // plays it.
  EXPECT_EQ(std::count(w.rec.sounds.begin(), w.rec.sounds.end(), "StickMove"), 2);
  EXPECT_GE(std::count(w.rec.sounds.begin(), w.rec.sounds.end(), "DragBar"), 2);
}

TEST_F(PinsTest, TouchesWaitForTheIntroAndSkipPressesOverTheInterface) {
  auto& pin = Pin({0, 0});
  w.game->IsIntro = true;
  w.Touch({0, 0}, {0, 0});
  EXPECT_FALSE(pin.isMove) << "ignored during the intro";
  w.game->IsIntro = false;
  // Calls the touch manager directly instead of queueing input, because the over-the-interface
  // flag is an argument of Press.
  touch->Press({0, 0}, /*overUI=*/true);
  touch->Release({0, 0});
  EXPECT_FALSE(pin.isMove) << "a press over the interface selects nothing";
  touch->Press({0, 0}, false);
  // The first press selected the pin; this one lands on empty space and must replace that
  // selection with nothing. If the old selection survived, the release would pull the pin.
  touch->Press({3, 4}, false);  // a second press before the release selects from its point
  touch->Release({0, 0});
  EXPECT_FALSE(pin.isMove);
}

TEST_F(PinsTest, TheFirstPullHidesTheTutorial) {
  auto& tut = w.world->CreateGameObject("Tutorial");
  w.level->tutorial = &tut;
  w.level->CheckTutorial(true);
  auto& pin = Pin({0, 0});
  w.Touch({0, 0}, {0, 0});
  EXPECT_TRUE(pin.isMove);
  EXPECT_FALSE(tut.activeSelf());
}

TEST_F(PinsTest, ATrackPinTouchedTwiceQuicklyMovesOnceAndCountsOnce) {
  // The track pin and its physical body are siblings, the track pin first.
  auto& root = w.world->CreateGameObject("TrackPin");
  // The track box covers y from -0.2 to 0.2 and the physical one -1.7 to -1.3, so each tap below
  // reaches exactly one of them.
  auto& trackGo = w.Box("Track", {0, 0}, {2, 0.4}, "Pin", "StickBarrieMoveTrack", true);
  trackGo.transform().SetParent(&root.transform());
  auto& physicGo = w.Box("Physic", {0, -1.5}, {2, 0.4}, "Pin", "StickBarrieMoveTrackPhysic");
  physicGo.transform().SetParent(&root.transform());
  auto& mover = trackGo.AddComponent<CountingMover>();
  // The pin refuses another move until this time has passed. The two taps take six frames, well
  // inside it, and the later run of 0.6 seconds outlasts it.
  mover.stepSeconds = 0.5f;
  auto& track = trackGo.AddComponent<StickBarrierMoveTrackController>();
  w.Frames(1);

  w.Touch({0, 0}, {0, 0});
  w.Touch({0, 0}, {0, 0});  // still moving: ignored
  EXPECT_EQ(mover.moves, 1);
  EXPECT_FALSE(track.isCanActivated);
  EXPECT_EQ(w.level->currentStickBarrie, 1);
  w.Run(0.6);
  EXPECT_TRUE(track.isCanActivated);
  w.Touch({0, -1.5f}, {0, -1.5f});  // its physical body moves it too
  EXPECT_EQ(mover.moves, 2);
  EXPECT_EQ(w.level->currentStickBarrie, 1) << "counted on its first move only";
}

TEST_F(PinsTest, TrackPinBodyChasesTheDrawnBar) {
  auto& root = w.world->CreateGameObject("TrackPin");
  auto& bar = w.world->CreateGameObject("Bar", &root.transform());
  auto& physic = w.world->CreateGameObject("Physic", &root.transform());
  auto& body = physic.AddComponent<engine::Rigidbody2D>();
  // A kinematic body is not pulled by gravity, so any motion seen here comes from the track
  // controller.
  body.bodyType = engine::RigidbodyType2D::Kinematic;
  physic.AddComponent<engine::BoxCollider2D>().size = {2, 0.3f};
  auto& track = bar.AddComponent<StickBarrierMoveTrackController>();
  track.mainSpriteRender = &bar;
  track.physicBody = &body;
  w.Frames(2);
  // Only the drawn bar is moved by hand; the body has 0.3 seconds to cover the same 1 unit.
  bar.transform().SetPosition({1, 0});
  w.Run(0.3);
  EXPECT_NEAR(body.position().x, 1.0f, 0.05f);
}

TEST_F(PinsTest, AHeldFingerCutsTheRopeLinkItPassesOver) {
  auto& rope = w.world->CreateGameObject("RopeSegment");
  // The cut destroys the segment, which would leave the plain reference `rope` dangling. The Ref
  // can still be tested afterwards, and turns false.
  engine::Ref<engine::GameObject> ropeRef(&rope);
  auto& link = w.Box("Link", {2, 2}, {0.3f, 0.3f}, "Link", "Link");
  link.transform().SetParent(&rope.transform());
  w.input().QueuePointerDown(0, {-2, -2});  // not on a pin
  w.Frames(1);
  w.input().QueuePointerMove(0, {2, 2});
  w.Frames(2);
  // Checked while the finger is still down: the cut comes from passing over the link, not from the
  // release.
  EXPECT_FALSE(ropeRef) << "the link's object is gone";
  w.input().QueuePointerUp(0, {2, 2});
  w.Frames(1);
}

// The shipped rope, hooked at (0, 3), holding a crate whose top is 1.5 below the hook.
TEST_F(PinsTest, ARopeHoldsItsLoadUntilAFingerSweepsAcrossIt) {
  auto& crate = w.world->CreateGameObject("Crate");
  // The crate is 0.6 high, so its top is at 1.2 + 0.3 = 1.5, which is 1.5 below the hook at 3.
  crate.transform().SetPosition({0, 1.2f});
  crate.AddComponent<engine::Rigidbody2D>();
  crate.AddComponent<engine::BoxCollider2D>().size = {0.6f, 0.6f};
  engine::GameObject* hook = w.world->Instantiate("PinPull/Rope", Vec2{0, 3});
  ASSERT_NE(hook, nullptr);
  auto& rope = *hook->GetComponent<Rope>();
  rope.load = crate.GetComponent<engine::Rigidbody2D>();
  // Relative to the crate's centre: half its height up, the middle of its top edge.
  rope.loadAnchor = {0, 0.3f};
  w.Frames(1);
  ASSERT_EQ(rope.Links().size(), 6u) << "1.5 of rope in links of 0.25";
  w.Run(1.0);
  EXPECT_NEAR(crate.transform().position().y, 1.2f, 0.1f) << "it hangs where it was placed";

  // A finger pressed beside the rope, swept across its middle and lifted: one link is cut.
  Vec2 middle = rope.Links()[3]->transform().position();
  // Starts 1.2 to the left, clear of the rope, so the press itself cuts nothing. The sweep then
  // advances 0.6 a frame and passes exactly over the link at x = 0.
  w.input().QueuePointerDown(0, middle + Vec2{-1.2f, 0});
  w.Frames(1);
  for (float x : {-0.6f, 0.0f, 0.6f, 1.2f}) {
    w.input().QueuePointerMove(0, middle + Vec2{x, 0});
    w.Frames(1);
  }
  w.input().QueuePointerUp(0, middle + Vec2{1.2f, 0});
  w.Frames(1);
  EXPECT_LT(rope.Links().size(), 6u);
  EXPECT_EQ(ctrl->totalStickBarrie, 2) << "a cut is not a pull";
  w.Run(0.6);
  // The crate hung at 1.2, so it must have dropped more than a full unit, far beyond the 0.1 of
  // sway allowed above.
  EXPECT_LT(crate.transform().position().y, 0.2f) << "the crate falls";
  // The first link's centre is half a link, 0.25 / 2 = 0.125, below the hook.
  EXPECT_NEAR(rope.Links().front()->transform().position().y, 3 - 0.125f, 0.05f)
      << "the part above the cut still hangs from the hook";
}

TEST(RopeLoad, AMalformedRopeIsALoadErrorNamingTheField) {
  struct Case {
    const char* fields;
    const char* field;
  };
  // Each entry is spliced into the Rope component's JSON. The first, for example, loads a
  // component with type "Rope" and linkLength 0.
  const Case cases[] = {
      {R"("linkLength": 0)", "linkLength"},
      {R"("linkLength": -0.3)", "linkLength"},
      {R"("length": 0)", "length"},
      {R"("load": "Nowhere")", "load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    testing_support::TempDir dir;
    dir.Write("Hang.json", std::string(R"({"name": "Hang", "components": [{"type": "Rope", )") +
                               c.fields + "}]}");
    engine::World world(engine::WorldOptions{.dataRoot = dir.path()});
    RegisterPinPullComponents(world.registry());
    // Goes through the resources rather than the world's own Instantiate, because this call
    // returns the error with its file and description.
    auto placed = world.resources().Instantiate("Hang");
    ASSERT_FALSE(placed.ok());
    EXPECT_EQ(placed.error().file, "Hang.json");
    EXPECT_NE(placed.error().Describe().find(c.field), std::string::npos)
        << placed.error().Describe();
    // A failed load must leave no half-built object behind in the world.
    EXPECT_EQ(world.Find("Hang"), nullptr);
  }
}

TEST_F(PinsTest, ALeverFlipsOnceAndThenMovesItsPlatform) {
  auto& leverGo = w.Box("Lever", {0, 0}, {0.5f, 1}, "Trigger", "Untagged", true);
  auto& handle = w.world->CreateGameObject("Handle", &leverGo.transform());
  auto& platform = w.world->CreateGameObject("Platform");
  auto& mover = platform.AddComponent<CountingMover>();
  auto& lever = leverGo.AddComponent<LeverPulllBase>();
  lever.leverHandleObject = &handle;
  lever.moveController = &platform;
  lever.myCollider = leverGo.GetComponent<engine::BoxCollider2D>();
  lever.speedRotate = 60;
  lever.isRight = false;
  w.Frames(1);
  lever.Press();
  // Ignored: a second flip would turn `isRight` back to false and play the sound twice, which the
  // checks below would catch.
  lever.Press();  // a flip is under way
  EXPECT_TRUE(lever.isRight);
  EXPECT_TRUE(lever.isPress);
  EXPECT_FALSE(lever.myCollider->enabled()) << "reacts only once";
  // The platform waits for the handle; its move starts when the flip ends.
  EXPECT_EQ(mover.moves, 0);
  // The turn takes 60 / 60 = 1 second, so 1.2 leaves a margin.
  w.Run(1.2);  // 60 degrees at 60 per second
  EXPECT_NEAR(handle.transform().localRotation(), -30.0f, 0.5f);
  EXPECT_FALSE(lever.isRotating);
  EXPECT_EQ(mover.moves, 1);
  EXPECT_EQ(std::count(w.rec.sounds.begin(), w.rec.sounds.end(), "PressLever"), 1);
}

TEST_F(PinsTest, FindAllCountsOnlyPinsThatCount) {
  // The counts of 9 are wrong on purpose: the expected 1 and 0 can only come from FindAll
  // overwriting them.
  auto& level = w.MakeLevel(9, 9, LevelPinPullType::Coin);
  auto& root = level.gameObject().transform();
  // The pins and the hero go under this level's root, where FindAll is expected to find them.
  Pin({0, 0}).gameObject().transform().SetParent(&root);
  Pin({0, 2}, false).gameObject().transform().SetParent(&root);
  auto& hero = w.MakeHero(&root);
  level.FindAll();
  // A pin that never counts would keep the level from ever being won.
  EXPECT_EQ(level.totalStickBarrie, 1);
  EXPECT_EQ(level.totalEnemy, 0);
  EXPECT_EQ(level.totalCoin, 0);
  EXPECT_EQ(level.charBase.Get(), &hero);
}

TEST_F(PinsTest, PulledPinsSlideAlongTheirPathAndTrackPinsWaitForTheirStep) {
  auto& pinGo = w.world->CreateGameObject("Pin");
  auto& mover = pinGo.AddComponent<engine::PathMover>();
  mover.points = {{0, 0}, {3, 0}};
  // 3 units at 10 per second take 0.3 seconds and the track's step takes 0.5, so one run of 0.6
  // finishes both.
  mover.speed = 10;
  auto& pin = pinGo.AddComponent<StickBarrier>();
  auto& trackGo = w.world->CreateGameObject("Track");
  auto& steps = trackGo.AddComponent<engine::PathMover>();
  steps.points = {{0, 0}, {2, 0}};
  steps.speed = steps.backSpeed = 4;
  steps.stepByStep = steps.repeatOnEveryCall = true;  // at the end of the track it comes back
  auto& track = trackGo.AddComponent<StickBarrierMoveTrackController>();
  w.Frames(1);
  pin.MoveActivated();
  track.MoveActivated();
  EXPECT_FLOAT_EQ(track.timeDelayActivated, 0.5f) << "2 units at 4 units per second";
  w.Run(0.6);
  EXPECT_NEAR(pinGo.transform().localPosition().x, 3.0f, 1e-3f);
  EXPECT_NEAR(trackGo.transform().localPosition().x, 2.0f, 1e-3f);
  EXPECT_TRUE(track.isCanActivated);
  track.MoveActivated();  // and back
  // The way back uses `backSpeed`, also 4, so it again needs 0.5 seconds.
  w.Run(0.6);
  EXPECT_NEAR(trackGo.transform().localPosition().x, 0.0f, 1e-3f);
}

// A pulled pin does not stay in sight as a stub at the end of its slide, nor show sliding
// across the walls: it fades out over its slide and is hidden at the end. Its body stays
// where the slide left it, so what it touches does not change.
TEST_F(PinsTest, APulledPinFadesOutOverItsSlideAndIsHidden) {
  engine::GameObject* go = w.world->Instantiate("PinPull/Pin", Vec2{0, 0});
  ASSERT_NE(go, nullptr);
  auto* pin = go->GetComponent<StickBarrier>();
  w.Frames(1);
  auto sprites = go->GetComponentsInChildren<engine::SpriteRenderer>();
  ASSERT_FALSE(sprites.empty());
  float slide = pin->mover()->TimeToNextPoint();
  // With a slide of zero there would be no halfway point at which to look at the fading.
  ASSERT_GT(slide, 0);
  pin->MoveActivated();
  w.Run(slide / 2);
  for (auto* s : sprites) {
    // A sprite that is already disabled is out of sight, so its alpha does not matter.
    if (s->enabled()) {
      EXPECT_LT(s->color.a, 1.0f) << "fading while it slides";
    }
  }
  w.Run(slide / 2 + 0.1);
  // Either way of hiding counts: the renderer switched off, or its object inactive.
  for (auto* s : sprites) EXPECT_FALSE(s->enabled() && s->gameObject().activeInHierarchy());
  EXPECT_TRUE(go->GetComponent<engine::BoxCollider2D>()->enabled()) << "the body stays";
  EXPECT_NEAR(go->transform().position().x, -4, 1e-3f) << "at the end of its path";
}

// The screen's "Tap a pin to pull it" shows only while a tap can pull a pin and the level's
// tutorial is on: not during the intro, not once a pin is pulled, not on a finished level.
TEST_F(PinsTest, ThePinHintShowsOnlyWhileAPullIsPossibleAndTheTutorialIsOn) {
  // The fixture registers none of these three sets, and the screen's template is built from them,
  // so they must come before Instantiate.
  engine::RegisterCanvasComponents(w.world->registry());
  game::RegisterShellPlatformComponents(w.world->registry());
  game::RegisterUiComponents(w.world->registry());
  engine::GameObject* screen = w.world->Instantiate("ui/MainUI/PinPullMenu");
  ASSERT_NE(screen, nullptr);
  auto* hint = screen->transform().Find("Safe/PinHint");
  ASSERT_NE(hint, nullptr);
  // Steps one frame before reading, so the hint has had a chance to react to the change just made.
  auto shown = [&] {
    w.Frames(1);
    return hint->gameObject().activeSelf();
  };
  auto& pin = Pin({0, 0});
  // SetUp already started play, so this puts the game back into the intro.
  w.game->SetPlayGame(false);  // the intro: the start trigger turns the tutorial on first
  w.level->CheckTutorial(true);
  EXPECT_FALSE(shown()) << "taps are ignored during the intro";
  w.StartPlay();
  EXPECT_TRUE(shown());
  w.Touch({0, 0}, {0, 0});
  ASSERT_TRUE(pin.isMove);
  EXPECT_FALSE(shown()) << "gone with the first pull";

  // Turned on again by hand, so that the lost level is the only reason left for the hint to hide
  // in the next check.
  w.level->CheckTutorial(true);
  EXPECT_TRUE(shown());
  w.game->IsLose = true;
  EXPECT_FALSE(shown()) << "nothing to pull on a lost level";
  // Cleared so that the last check depends on the tutorial flag alone.
  w.game->IsLose = false;
  w.level->CheckTutorial(false);
  EXPECT_FALSE(shown()) << "a level whose tutorial is off";
}
