// Path movers: whole-path and step-by-step moves, reversing and repeating calls, delays,
// speeds and easing, the time to the next point, stopping, and movers that run by themselves.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/kit/PathMover.h"

using namespace engine;

namespace {

struct MoverFixture : ::testing::Test {
  World world;
  GameObject& go = world.CreateGameObject("Pin");
  PathMover* mover = nullptr;
  int arrivals = 0;

  // A track along x: 0, 1, 3 (relative to the start at (10, 5)).
  PathMover& Make(auto configure) {
    go.transform().SetPosition({10, 5});
    auto m = std::make_unique<PathMover>();
    m->points = {{0, 0}, {1, 0}, {3, 0}};
    m->speed = 2;
    m->backSpeed = 4;
    configure(*m);
    mover = static_cast<PathMover*>(&go.AttachComponent(std::move(m)));
    mover->onArrived.Connect([this](PathMover&) { ++arrivals; });
    world.StepHeadless();  // Start
    return *mover;
  }
  float X() const { return go.transform().position().x - 10; }
  void Seconds(double s) { world.RunFor(s); }
};

}  // namespace

TEST_F(MoverFixture, AScriptedMoverWaitsThenRunsTheWholePathOnce) {
  auto& m = Make([](PathMover&) {});
  Seconds(0.5);
  EXPECT_FLOAT_EQ(X(), 0) << "scripted: still until told";
  m.Move();
  Seconds(0.25);
  EXPECT_NEAR(X(), 0.5f, 0.02f);
  Seconds(1.5);  // 3 units at 2 per second
  EXPECT_FLOAT_EQ(X(), 3);
  EXPECT_FALSE(m.isMoving());
  EXPECT_EQ(arrivals, 1);
  m.Move();  // not repeating: a second pull does nothing
  Seconds(1);
  EXPECT_FLOAT_EQ(X(), 3);
  EXPECT_EQ(m.moveCalls(), 1);
}

TEST_F(MoverFixture, StepByStepGoesOnePointPerCallAndComesBack) {
  auto& m = Make([](PathMover& p) {
    p.stepByStep = true;
    p.repeatOnEveryCall = true;
  });
  std::vector<float> stops;
  for (int i = 0; i < 5; ++i) {
    m.Move();
    Seconds(1.2);
    stops.push_back(X());
  }
  // Out 0 -> 1 -> 3, then back 3 -> 1 -> 0 at the end of the track.
  EXPECT_EQ(stops, (std::vector<float>{1, 3, 1, 0, 1}));
  EXPECT_EQ(arrivals, 5);
}

TEST_F(MoverFixture, ReverseOnEveryCallAlternatesOutAndBack) {
  auto& m = Make([](PathMover& p) {
    p.reverseOnEveryCall = true;
    p.repeatOnEveryCall = true;
  });
  m.Move();
  Seconds(1.6);
  EXPECT_FLOAT_EQ(X(), 3);
  m.Move();
  Seconds(0.25);  // back speed 4: already a unit back
  EXPECT_NEAR(X(), 2, 0.05f);
  m.Move();  // turns round mid-way
  Seconds(0.1);
  EXPECT_GT(X(), 2);
  Seconds(1);
  EXPECT_FLOAT_EQ(X(), 3);
  m.Move();
  Seconds(1);
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(MoverFixture, ReversingStepsTurnBackToThePointItCameFrom) {
  auto& m = Make([](PathMover& p) {
    p.stepByStep = true;
    p.reverseOnEveryCall = true;
    p.repeatOnEveryCall = true;
  });
  m.Move();  // out to point 1
  Seconds(0.6);
  EXPECT_FLOAT_EQ(X(), 1);
  m.Move();  // reversed: back to point 0
  Seconds(0.5);
  EXPECT_FLOAT_EQ(X(), 0);
  m.Move();  // out again to 1
  Seconds(0.6);
  EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(MoverFixture, StartDelayHoldsEachMovement) {
  auto& m = Make([](PathMover& p) { p.startDelay = 0.5f; });
  m.Move();
  Seconds(0.45);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_TRUE(m.isMoving());
  Seconds(0.3);
  EXPECT_GT(X(), 0.2f);
}

TEST_F(MoverFixture, TimeToNextPointUsesTheForwardSpeed) {
  auto& m = Make([](PathMover& p) {
    p.stepByStep = true;
    p.repeatOnEveryCall = true;
  });
  EXPECT_FLOAT_EQ(m.TimeToNextPoint(), 0.5f);  // 0 -> 1 at 2 per second
  m.Move();
  EXPECT_FLOAT_EQ(m.TimeToNextPoint(), 0.5f) << "the segment under way";
  Seconds(0.6);
  EXPECT_FLOAT_EQ(m.TimeToNextPoint(), 1.0f);  // 1 -> 3
  m.Move();
  Seconds(1.1);
  // At the end of the track the next point is back at 1: still the forward speed.
  EXPECT_FLOAT_EQ(m.TimeToNextPoint(), 1.0f);
}

TEST_F(MoverFixture, StopHaltsWhereItIs) {
  auto& m = Make([](PathMover&) {});
  m.Move();
  Seconds(0.5);
  m.Stop();
  float here = X();
  Seconds(1);
  EXPECT_FLOAT_EQ(X(), here);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(MoverFixture, EasingShapesEachSegment) {
  Make([](PathMover& p) {
    p.points = {{0, 0}, {2, 0}};
    p.ease = Ease::InQuad;
  }).Move();
  Seconds(0.5);  // half of the second-long segment: a quarter of the way
  EXPECT_NEAR(X(), 0.5f, 0.05f);
}

TEST_F(MoverFixture, ASelfRunningMoverGoesBackAndForth) {
  auto& m = Make([](PathMover& p) {
    p.scriptedActivation = false;
    p.cycle = PathCycle::PingPong;
    p.points = {{0, 0}, {2, 0}};
    p.backSpeed = 2;
  });
  Seconds(1.05);
  EXPECT_NEAR(X(), 2, 0.1f);
  Seconds(1.0);
  EXPECT_NEAR(X(), 0, 0.1f);
  Seconds(0.5);
  EXPECT_NEAR(X(), 1, 0.1f);
  m.Stop();  // a bow that spots its target stops its mover
  float here = X();
  Seconds(2);
  EXPECT_FLOAT_EQ(X(), here);
}

TEST_F(MoverFixture, PointsAreRelativeToTheParent) {
  auto& parent = world.CreateGameObject("Board");
  parent.transform().SetPosition({100, 0});
  go.transform().SetParent(&parent.transform(), false);
  auto& m = Make([](PathMover&) {});
  EXPECT_EQ(m.PointPosition(2), (Vec2{-87, 5}))
      << "local space: start (10, 5) - parent (100, 0) + 3";
}
