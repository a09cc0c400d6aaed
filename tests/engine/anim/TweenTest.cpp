// Tweens: easing curves, loops, delays, speed-based and real-time tweens, kills, sequences and
// the silent stop when the target dies. Worlds step with the headless clock (1/60 s frames).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Tweens.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Members are built in declaration order: the world first, then the object it creates, then that
// object's transform. Reordering them would bind a reference through something not yet built.
struct TweenFixture : ::testing::Test {
  World world;
  GameObject& go = world.CreateGameObject("Box");
  Transform& t = go.transform();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.StepHeadless();
  }
  void Seconds(double s) { world.RunFor(s); }
};

// A component with an alpha, like a sprite or a canvas group.
struct Faded : Component {
  // Starts at full alpha, so a fade to 0 has a distance to cover.
  float a = 1;
  float alpha() const { return a; }
  void SetAlpha(float v) { a = v; }
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The curves come from NamesOf, so a curve added to that table is checked here without an edit.
  for (auto& [name, ease] : NamesOf(Ease{})) {
    SCOPED_TRACE(name);
    EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1);
    EXPECT_FLOAT_EQ(Evaluate(ease, 2), 1) << "progress past the end is clamped";
  }
}

TEST(Ease, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Expected values worked by hand: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InOutCubic at 0.75 is
  // 1 - 4 * 0.25^3 = 0.9375, InExpo at 0.5 is 2^-5 = 0.03125. OutBounce first touches 1 at 1 /
  // 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},    {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutBounce, 1 / 2.75f, 1},   {Ease::InOutCubic, 0.75f, 0.9375f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  // Back dips below the start, elastic overshoots the end.
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);
  // An elastic curve swings to both sides of 1, so the test scans in steps of 0.05 and asks for
  // one sample above 1 instead of fixing where it lies.
  bool over = false;
  for (float x = 0.05f; x < 1; x += 0.05f) over |= Evaluate(Ease::OutElastic, x) > 1;
  EXPECT_TRUE(over);
}

TEST_F(TweenFixture, MoveReachesItsEndAndCompletesOnce) {
  int completed = 0;
  tween::Move(t, {4, 2}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
  Seconds(0.25);
  // OutBack may already be beyond the target here, so the check is for inequality, not for less.
  EXPECT_NE(t.position(), (Vec2{4, 2}));
  // 0.75 s in total, well past the 0.5 s duration, so a second completion would show in the
  // counter.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(t.position().x, 4);
  EXPECT_FLOAT_EQ(t.position().y, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(TweenService::Of(world).ActiveCount(), 0);
}

TEST_F(TweenFixture, EndValuesOfEveryKindOfTween) {
  auto& child = world.CreateGameObject("Child", &t);
  // Moves the parent off the origin so that the child's local and world positions differ; the
  // child's local y must still end at 3 while its parent turns and grows.
  t.SetPosition({1, 1});
  auto& fade = go.AddComponent<Faded>();
  float value = 0;
  tween::LocalMoveY(child.transform(), 3, 0.3f);
  tween::Rotate(t, 90, 0.3f).SetEase(Ease::InOutElastic);
  tween::Scale(t, 2.0f, 0.3f).SetEase(Ease::InBounce);
  tween::Fade(fade, 0, 0.3f);
  tween::Value(world, 10, 20, 0.3f, [&](float v) { value = v; });
  Seconds(0.5);
  EXPECT_FLOAT_EQ(child.transform().localPosition().y, 3);
  EXPECT_FLOAT_EQ(t.rotation(), 90);
  EXPECT_EQ(t.localScale(), (Vec2{2, 2}));
  EXPECT_FLOAT_EQ(fade.a, 0);
  EXPECT_FLOAT_EQ(value, 20);
}

TEST_F(TweenFixture, RotationTakesTheShortWayRound) {
  t.SetRotation(170);
  float maxSeen = 170;
  tween::Rotate(t, -170, 0.2f).SetEase(Ease::Linear).OnUpdate([&] {
    maxSeen = std::max(maxSeen, t.rotation());
  });
  Seconds(0.3);
  // 170 -> 190 (== -170), never back through 0.
  EXPECT_NEAR(Mathf::DeltaAngle(t.rotation(), -170), 0, 1e-3f);
  // The long way round would leave the maximum at its initial 170. The short way adds 20 degrees
  // and passes 180, which also needs rotation() to report the unwrapped angle during the tween.
  EXPECT_GT(maxSeen, 180);
}

TEST_F(TweenFixture, YoyoLoopsGoThereAndBack) {
  int steps = 0, completed = 0;
  std::vector<float> ends;
  // Three legs of 0.5 s run 0 to 1, 1 to 0 and 0 to 1, so an odd count ends at the far value after
  // 1.5 s.
  tween::MoveX(t, 1, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Yoyo)
      .OnStepComplete([&] {
        ++steps;
        // Records where each leg stands when its callback runs; the exact 1, 0, 1 below require
        // the leg's end value to be set before the callback.
        ends.push_back(t.position().x);
      })
      .OnComplete([&] { ++completed; });
  Seconds(0.75);  // half way back
  // One frame moves x by about 0.033, so this tolerance is smaller than a single frame's step.
  EXPECT_NEAR(t.position().x, 0.5f, 0.02f);
  Seconds(1.0);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completed, 1);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_FLOAT_EQ(ends[0], 1);
  EXPECT_FLOAT_EQ(ends[1], 0);
  EXPECT_FLOAT_EQ(ends[2], 1);
}

TEST_F(TweenFixture, InfiniteRestartLoopsNeverComplete) {
  int steps = 0, completed = 0;
  auto tw = tween::MoveY(t, 2, 0.1f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    ++completed;
  });
  // At most ten loops of 0.1 s fit in here; asking for nine leaves room for frame rounding.
  Seconds(1.05);
  EXPECT_GE(steps, 9);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(tw.IsActive());
  // Completing an endless tween ends it at the end value.
  tw.Complete();
  EXPECT_FLOAT_EQ(t.position().y, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenFixture, KillMidTweenLeavesTheValueAndSkipsCompletion) {
  int completed = 0, killed = 0;
  tween::MoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
    ++killed;
  });
  Seconds(0.5);
  float mid = t.position().x;
  // One frame covers 10 / 60, about 0.17 units, so 0.2 allows the tween to be one frame off.
  EXPECT_NEAR(mid, 5, 0.2f);
  // Kill returns how many tweens it stopped.
  EXPECT_EQ(tween::Kill(t), 1);
  Seconds(1);
  EXPECT_FLOAT_EQ(t.position().x, mid);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(tween::Kill(t), 0) << "nothing left to kill";
}

TEST_F(TweenFixture, KillWithCompleteJumpsToTheEnd) {
  int completed = 0;
  tween::MoveX(t, 10, 1).OnComplete([&] { ++completed; });
  // Three frames are 0.05 s of a one-second tween, so only the jump can bring x to 10.
  Frames(3);
  tween::Kill(t, true);
  EXPECT_FLOAT_EQ(t.position().x, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, KillByObjectStopsTweensOfItsTransformAndComponents) {
  auto& fade = go.AddComponent<Faded>();
  auto& other = world.CreateGameObject("Other");
  tween::MoveX(t, 10, 1);
  tween::Fade(fade, 0, 1);
  tween::MoveX(other.transform(), 10, 1);
  Frames(2);
  // Counts the move on the transform and the fade on the component. The tween on the other object
  // must survive and finish.
  EXPECT_EQ(tween::Kill(go), 2);
  Seconds(1.1);
  // Two frames are about 0.033 of the tween. Had the kill missed them, x would be 10 and alpha 0
  // by now.
  EXPECT_LT(t.position().x, 1);
  EXPECT_GT(fade.a, 0.9f);
  EXPECT_FLOAT_EQ(other.transform().position().x, 10);
}

TEST_F(TweenFixture, ATweenOfADestroyedTargetStopsSilently) {
  int completed = 0;
  auto tw = tween::MoveX(t, 10, 0.5f).OnComplete([&] { ++completed; });
  Frames(2);
  // The reference t may dangle once its object is gone, so the checks below read only the counter,
  // the handle and the service.
  go.Destroy();
  Seconds(1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(TweenService::Of(world).ActiveCount(), 0);
  tw.Kill(true);  // a handle of a dead tween is harmless
}

TEST_F(TweenFixture, DelayHoldsTheStartValueUntilItEnds) {
  tween::MoveX(t, 1, 0.2f).SetDelay(0.5f);
  t.SetPosition({-3, 0});  // the start is read when the delay ends, not at creation
  Seconds(0.45);
  EXPECT_FLOAT_EQ(t.position().x, -3);
  // 0.85 s in total, past the delay plus the duration at 0.7 s.
  Seconds(0.4);
  EXPECT_FLOAT_EQ(t.position().x, 1);
}

TEST_F(TweenFixture, SpeedBasedDurationComesFromTheDistance) {
  // (0,0) -> (0,-3) at 1 unit per second: three seconds, like the camera's return.
  auto tw = tween::Move(t, {0, -3}, 1).SetSpeedBased().SetEase(Ease::Linear);
  // With SetSpeedBased the third argument of Move is a speed, not a time. Half of the three
  // seconds gives half the distance, -1.5.
  Seconds(1.5);
  EXPECT_NEAR(t.position().y, -1.5f, 0.05f);
  EXPECT_NEAR(tw.Duration(), 3, 1e-4f);
  Seconds(1.6);
  EXPECT_FLOAT_EQ(t.position().y, -3);
}

TEST_F(TweenFixture, RealTimeTweensIgnoreTheTimeScale) {
  auto& other = world.CreateGameObject("Other");
  // Stops scaled time only; frames and real time go on. The second tween is the control that must
  // not move.
  world.time().timeScale = 0;
  tween::MoveX(t, 1, 0.3f).SetRealTime();
  tween::MoveX(other.transform(), 1, 0.3f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(t.position().x, 1);
  EXPECT_FLOAT_EQ(other.transform().position().x, 0);
}

TEST_F(TweenFixture, RelativeTweensAddToTheStart) {
  t.SetPosition({2, 2});
  // Here {1, -1} is an offset: (2,2) becomes (3,1). Taken as a target it would end at (1,-1).
  tween::Move(t, {1, -1}, 0.1f).SetRelative();
  Seconds(0.2);
  EXPECT_EQ(t.position(), (Vec2{3, 1}));
}

TEST_F(TweenFixture, JumpHopsAndLands) {
  float highest = 0;
  // Height 1.5, two hops, one second: each hop lasts 0.5 s, with tops at 0.25 and 0.75 s and
  // landings at 0.5 and 1 s.
  tween::Jump(t, {2, 0}, 1.5f, 2, 1).OnUpdate([&] { highest = std::max(highest, t.position().y); });
  Seconds(0.25);  // top of the first hop
  EXPECT_NEAR(t.position().y, 1.5f, 0.1f);
  Seconds(0.25);  // landing between hops
  EXPECT_NEAR(t.position().y, 0, 0.1f);
  Seconds(0.6);
  EXPECT_EQ(t.position(), (Vec2{2, 0}));
  EXPECT_NEAR(highest, 1.5f, 0.05f);
}

TEST_F(TweenFixture, RewindAndRestartReplayFromTheStart) {
  t.SetPosition({0, 0});
  auto tw = tween::MoveX(t, 4, 0.2f).SetEase(Ease::Linear);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(t.position().x, 4);
  // A finished tween is gone: rewinding it does nothing.
  tw.Rewind();
  EXPECT_FLOAT_EQ(t.position().x, 4);

  // An endless loop keeps its handle live, so Rewind and Restart have a tween to act on.
  auto loop = tween::MoveY(t, 4, 0.2f).SetLoops(-1, LoopType::Yoyo);
  Seconds(0.1);
  loop.Rewind();
  // Checked before any frame runs: Rewind itself must put the start value back.
  EXPECT_FLOAT_EQ(t.position().y, 0);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(t.position().y, 0) << "a rewound tween waits";
  loop.Restart();
  Seconds(0.1);
  EXPECT_GT(t.position().y, 0.5f);
}

TEST_F(TweenFixture, SequencesRunItemsInOrderWithCallbacks) {
  std::vector<std::string> log;
  // Timeline: move and scale from 0 to 0.2 s, a pause until 0.3, the callback there, the second
  // move until 0.5, then the sequence's own completion. The checks fall at 0.15, 0.35 and 0.65 s.
  auto seq = tween::NewSequence(world);
  seq.Append(tween::MoveX(t, 1, 0.2f).OnComplete([&] { log.push_back("x"); }))
      .Join(tween::Scale(t, 2.0f, 0.2f))
      .AppendInterval(0.1f)
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(tween::MoveY(t, 1, 0.2f).OnComplete([&] { log.push_back("y"); }));
  seq.OnComplete([&] { log.push_back("done"); });
  Seconds(0.15);
  // This move was created along with the others, yet it must hold still until its turn at 0.3 s.
  EXPECT_FLOAT_EQ(t.position().y, 0);
  EXPECT_GT(t.localScale().x, 1.2f) << "joined tweens run together";
  Seconds(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"x", "callback"}));
  Seconds(0.3);
  EXPECT_EQ(t.position(), (Vec2{1, 1}));
  EXPECT_EQ(log, (std::vector<std::string>{"x", "callback", "y", "done"}));
}

TEST_F(TweenFixture, LoopedSequencesReplayTheirItems) {
  int hits = 0;
  auto seq = tween::NewSequence(world);
  // The loop count applies to the whole sequence: three passes of 0.1 s, each ending in the
  // callback.
  seq.Append(tween::MoveX(t, 1, 0.1f)).AppendCallback([&] { ++hits; }).SetLoops(3);
  Seconds(0.5);
  EXPECT_EQ(hits, 3);
}

TEST_F(TweenFixture, ASequenceBoundToADestroyedOwnerStopsSilently) {
  auto& owner = go.AddComponent<Faded>();
  int calls = 0;
  // An interval and a callback have no target of their own, so the owner is what ties this
  // sequence to the object.
  auto seq = tween::NewSequence(world, &owner);
  seq.AppendInterval(0.3f).AppendCallback([&] { ++calls; });
  Frames(2);
  go.Destroy();
  Seconds(0.5);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenFixture, CallbacksMayStartAndKillTweens) {
  int second = 0;
  tween::MoveX(t, 1, 0.1f).OnComplete([&] {
    tween::Kill(t);  // kills nothing still running but must not disturb the update
    // Must come after the Kill above, which would otherwise stop this new tween and leave the
    // count at 0.
    tween::MoveY(t, 1, 0.1f).OnComplete([&] { ++second; });
  });
  Seconds(0.4);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(t.position(), (Vec2{1, 1}));
}

TEST_F(TweenFixture, ADelayedCallIsATweenBoundToItsOwner) {
  auto& owner = go.AddComponent<Faded>();
  int calls = 0;
  // A delay drives no value; its completion is the call, not yet made at 0.1 s and made once by
  // 0.3 s.
  tween::Delay(world, 0.2f, &owner).OnComplete([&] { ++calls; });
  Seconds(0.1);
  EXPECT_EQ(calls, 0);
  Seconds(0.2);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, FadesAndFillsReachSpritesAndUI) {
  auto& sprite = go.AddComponent<SpriteRenderer>();
  auto& ui = world.CreateGameObject("Panel");
  auto& image = ui.AddComponent<Image>();
  auto& group = ui.AddComponent<CanvasGroup>();
  tween::Fade(sprite, 0.25f, 0.2f);
  // Two tweens run on the same image at once, and neither may replace the other.
  tween::ColorTo(image, Color(1, 0, 0, 1), 0.2f);
  tween::Fill(image, 0.5f, 0.2f);
  tween::Fade(group, 0, 0.2f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.25f);
  EXPECT_EQ(image.color(), Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(group.alpha(), 0);
}
