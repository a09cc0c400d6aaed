// The balloon: it rises no faster than 2 and never sinks, waits at a checkpoint (which records
// where a revive starts and calls the tutorials), and a tap on the rig, not beside it, lets it go.
#include <gtest/gtest.h>

#include "BalloonFixture.h"

using namespace balloon_test;

TEST(BalloonFlightTest, RiseIsClampedToTwoAndNeverBelowZero) {
  BalloonWorld w;
  w.Place("BalloonTests/Open");
  w.Run(0.2);  // past the start's freeze
  // After the next frame: the clamp, then at most two steps of lift (and the rider's pull).
  struct Case {
    float vy, low, high;
  } cases[] = {{5, 1.8f, 2.0f}, {-3, 0.0f, 0.8f}, {1, 1.0f, 1.8f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vy);
    w.body().SetVelocity({0.3f, c.vy});
    w.Frames(1);
    w.Frames(1);  // at least one physics step
    EXPECT_GE(w.body().velocity().y, c.low);
    EXPECT_LE(w.body().velocity().y, c.high);
    EXPECT_GT(w.body().velocity().x, 0.2f) << "sideways motion is kept";
  }
}

TEST(BalloonFlightTest, CheckpointStopsRecordsAndCallsTheTutorials) {
  BalloonWorld w;
  w.Place("BalloonTests/Checkpoint");
  w.Run(3);
  Balloon& b = w.balloon();
  ASSERT_TRUE(b.isStop) << "at y " << b.transform().position().y;
  Vec2 at = b.transform().position();
  EXPECT_NEAR(BrevikRevive::Instance().posCharacterRevive.y, at.y, 0.1f);
  EXPECT_EQ(w.Count("ShowTutorial"), 1);
  w.Run(1);
  EXPECT_NEAR(b.transform().position().y, at.y, 0.01f) << "frozen while it waits";

  w.Tap(at + Vec2{2.5f, 0});
  w.Run(0.5);
  EXPECT_TRUE(b.isStop) << "a tap beside the rig does not release it";
  w.Tap(at);
  EXPECT_FALSE(b.isStop);
  EXPECT_FALSE(b.ballStop) << "the stopper is gone";
  w.Run(1);
  EXPECT_GT(b.transform().position().y, at.y + 1) << "rising again";
}
