// Lane commands from touches and arrow keys, and the car's lane changes they lead to.
#include <gtest/gtest.h>

#include "RacingFixture.h"

using namespace racing_test;
using engine::KeyCode;

namespace {
const Vec2 kCentre{270, 480};
}

TEST(LaneControlsTest, HeldTouchCountsOnlyBeyondFiftyPixelsAndOnlySideways) {
  struct Case {
    const char* what;
    Vec2 move;
    int lane;  // after the race has started in the middle lane
  };
  const Case cases[] = {
      {"50 px right: still a hold", {50, 0}, 0},       {"51 px right: one lane", {51, 0}, 1},
      {"51 px left: one lane", {-51, 0}, -1},          {"80 px up: vertical, nothing", {0, 80}, 0},
      {"60 px on the diagonal: nothing", {60, 60}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RacingWorld w;
    w.PlaceAndSettle();
    // Start the race without leaving the middle: right, then left back.
    w.Key(KeyCode::RightArrow);
    w.Run(0.4);
    w.Key(KeyCode::LeftArrow);
    w.Run(0.4);
    ASSERT_TRUE(w.level->startGame);
    ASSERT_EQ(w.car().PosIndex(), 0);
    w.Hold(kCentre, kCentre + c.move, 5);
    w.Run(0.5);
    w.Release(kCentre + c.move);
    w.Run(0.4);
    EXPECT_EQ(w.car().PosIndex(), c.lane);
  }
}

TEST(LaneControlsTest, OneHeldDragCrossesLanesUntilReleased) {
  RacingWorld w;
  w.PlaceAndSettle();
  w.Key(KeyCode::LeftArrow);  // starts the race, into the left lane
  w.Run(0.4);
  ASSERT_EQ(w.car().PosIndex(), -1);
  // One drag of 60 px to the right, then the finger stays down.
  w.Hold(kCentre, kCentre + Vec2{60, 0}, 3);
  EXPECT_EQ(w.car().PosIndex(), 0) << "the first lane change starts at once";
  w.Run(0.2);
  EXPECT_EQ(w.car().PosIndex(), 0) << "no second change while the first runs";
  w.Run(0.2);
  EXPECT_EQ(w.car().PosIndex(), 1) << "retried when the first change ends, 0.3 s later";
  w.Run(1);
  EXPECT_EQ(w.car().PosIndex(), 1) << "the right lane is the last";
  EXPECT_NEAR(w.car().transform().position().x, 1.3f, 1e-3f);
}

TEST(LaneControlsTest, ArrowTapMovesOneLaneAndItsReleaseEndsTheCommand) {
  RacingWorld w;
  w.PlaceAndSettle();
  w.Key(KeyCode::RightArrow);  // starts the race and moves right
  w.Run(1.5);
  EXPECT_EQ(w.car().PosIndex(), 1);
  w.Key(KeyCode::LeftArrow);
  w.Run(1.5);
  EXPECT_EQ(w.car().PosIndex(), 0) << "a tap is one lane, not a ride to the outer lane";
}

TEST(LaneControlsTest, LaneChangeTakesPointThreeSecondsAndLeansIntoTheTurn) {
  RacingWorld w;
  w.PlaceAndSettle();
  auto& t = w.car().transform();
  w.Key(KeyCode::RightArrow);
  // One frame in: leaning clockwise, moving right.
  EXPECT_LT(t.rotation(), 0);
  w.Run(0.18);
  EXPECT_NEAR(t.rotation(), -5, 1.0f) << "-5 degrees after 0.2 s";
  EXPECT_TRUE(w.car().isMoving);
  w.Run(0.15);
  EXPECT_FALSE(w.car().isMoving) << "done after 0.3 s";
  EXPECT_NEAR(t.position().x, 1.3f, 1e-3f);
  w.Run(0.2);
  EXPECT_NEAR(t.rotation(), 0, 1e-3f) << "straight again";
  // A second right from the right lane does nothing.
  w.Key(KeyCode::RightArrow);
  w.Run(0.4);
  EXPECT_EQ(w.car().PosIndex(), 1);
  EXPECT_NEAR(t.position().x, 1.3f, 1e-3f);
}

TEST(LaneControlsTest, TwoRightsFromTheMiddleReachOnlyTheRightLane) {
  RacingWorld w;
  w.PlaceAndSettle();
  w.Key(KeyCode::RightArrow);
  w.Run(0.4);
  w.Key(KeyCode::RightArrow);
  w.Run(0.4);
  EXPECT_EQ(w.car().PosIndex(), 1);
  EXPECT_NEAR(w.car().transform().position().x, 1.3f, 1e-3f);
}

TEST(LaneControlsTest, ListenersLeaveWithTheirOwner) {
  RacingWorld w;
  auto& commands = InputHandel::Commands::Of(*w.world);
  auto& extra = w.world->CreateGameObject("Extra").AddComponent<TouchRacingManager>();
  commands.right();
  EXPECT_EQ(extra.num, 1);
  extra.gameObject().Destroy();
  w.Frames(1);
  commands.right();  // must not reach the destroyed manager
  SUCCEED();
}
