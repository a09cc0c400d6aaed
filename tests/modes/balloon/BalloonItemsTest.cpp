// Valves, track bars and tutorial hands: a valve turns nothing when pressed at its centre and
// drives its bar one step per turning frame between the bar's limits; a track bar follows the
// finger along its track and stops short of another item; a hand shows at the checkpoint of
// its room, goes at the first touch and hands over to the next a second later.
#include <cmath>

#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "modes/balloon/TutorialObject.h"

using namespace balloon_test;

namespace {
// Presses at `radius` units right of the centre and turns `frames` steps of `degrees` each.
void Turn(BalloonWorld& w, Vec2 centre, float radius, float degrees, int frames) {
  float a = 0;
  w.Press(centre + Vec2{radius, 0});
  for (int i = 0; i < frames; ++i) {
    a += degrees * 0.017453292f;
    w.MoveTo(centre + Vec2{radius * std::cos(a), radius * std::sin(a)});
  }
  w.Release(centre + Vec2{radius * std::cos(a), radius * std::sin(a)});
}
}  // namespace

TEST(BalloonItemsTest, AValveDrivesItsBarOneStepPerTurningFrameBetweenLimits) {
  BalloonWorld w;
  w.Place("BalloonTests/Items");
  Vec2 valve = w.At("ValveMove");
  float x0 = w.At("BarM").x;
  const float step = 1.0f / 60;  // speed 1 per second of frames

  Turn(w, valve, 0.04f, 20, 10);  // 2.6 pixels from the centre: inside the dead zone
  EXPECT_FLOAT_EQ(w.At("BarM").x, x0) << "a press at the centre turns nothing";
  EXPECT_EQ(w.Sounds("RotateBar"), 0);

  Turn(w, valve, 0.45f, 10, 12);  // anticlockwise: forward along the bar's x
  EXPECT_NEAR(w.At("BarM").x, x0 + 12 * step, 0.01f);
  EXPECT_EQ(w.Sounds("RotateBar"), 1) << "once per press";
  Turn(w, valve, 0.45f, -10, 6);  // clockwise: back
  EXPECT_NEAR(w.At("BarM").x, x0 + 6 * step, 0.01f);
  Turn(w, valve, 0.45f, 10, 200);
  EXPECT_NEAR(w.At("BarM").x - w.placed->transform().position().x, -1, 0.01f)
      << "held at its upper limit";
}

TEST(BalloonItemsTest, ARotatingBarStopsAtItsAngleLimits) {
  BalloonWorld w;
  w.Place("BalloonTests/Items");
  engine::Transform& bar = w.Find("BarR")->transform();
  // 30 frames at 34.9 degrees a second: 17.5, the finger going on past the half turn where
  // its angle wraps.
  Turn(w, w.At("ValveRot"), 0.45f, 10, 30);
  EXPECT_NEAR(bar.localRotation(), 30 * 2000 * 0.017453292f / 60, 0.2f);
  Turn(w, w.At("ValveRot"), 0.45f, 10, 60);
  EXPECT_NEAR(bar.localRotation(), 30, 0.01f);
  Turn(w, w.At("ValveRot"), 0.45f, -10, 200);
  EXPECT_NEAR(bar.localRotation(), -30, 0.01f);
}

TEST(BalloonItemsTest, ATrackBarFollowsTheFingerAndStopsOnAnotherItem) {
  BalloonWorld w;
  w.Place("BalloonTests/Items");
  Vec2 start = w.At("Track/Bar");
  w.Press(start);
  w.MoveTo(start + Vec2{-0.6f, 0.5f});
  EXPECT_NEAR(w.At("Track/Bar").x, start.x - 0.6f, 0.01f);
  EXPECT_NEAR(w.At("Track/Bar").y, start.y, 0.01f) << "along its track only";
  w.MoveTo(start + Vec2{-3, 0});
  EXPECT_NEAR(w.At("Track/Bar").x, w.At("Track/Min").x, 0.01f) << "clamped to the track";
  w.MoveTo(start + Vec2{0.3f, 0});
  EXPECT_NEAR(w.At("Track/Bar").x, start.x + 0.3f, 0.01f);
  w.MoveTo(start + Vec2{0.8f, 0});  // would overlap the button beside the track
  EXPECT_NEAR(w.At("Track/Bar").x, start.x + 0.3f, 0.01f) << "stays where it was";
  w.Release(start + Vec2{0.8f, 0});
  EXPECT_EQ(w.Sounds("DragBar"), 1);
}

TEST(BalloonItemsTest, TutorialHandsShowInTheirRoomAndChain) {
  BalloonWorld w;
  w.Place("BalloonTests/Items");
  auto* hand1 = w.Find("Hand1");
  auto* hand2 = w.Find("Hand2");
  EXPECT_FALSE(hand1->activeSelf());
  w.Run(1.5);  // the balloon reaches its checkpoint: "ShowTutorial"
  ASSERT_TRUE(w.balloon().isStop);
  EXPECT_TRUE(hand1->activeSelf()) << "its item is in the room on screen";
  EXPECT_FALSE(hand2->activeSelf()) << "the other item is in room 1";
  EXPECT_EQ(hand1->GetComponent<engine::Animator>()->currentClip(), "Hand_Click");

  w.Tap(w.At("Button1"));
  EXPECT_FALSE(hand1->activeSelf()) << "gone at the press";
  w.Run(0.9);
  EXPECT_FALSE(hand2->activeSelf());
  w.Run(0.2);
  EXPECT_TRUE(hand2->activeSelf()) << "the next hand a second later";
}

TEST(BalloonItemsTest, AFreeBarFollowsTheFingerAlongItsTrackAndCarriesTheSpikesOnIt) {
  BalloonWorld w;
  w.Place("BalloonTests/DragBarRoom");
  engine::Transform& nail = w.Find("Nail")->transform();
  w.Run(1);  // the nail lands on the bar
  ASSERT_TRUE(nail.IsChildOf(w.Find("Slide/Bar")->transform())) << "a spike that lands sticks";
  Vec2 bar = w.At("Slide/Bar");
  Vec2 nailAt = nail.position();
  w.Press(bar);
  w.MoveTo(bar + Vec2{1, 0.7f});
  EXPECT_NEAR(w.At("Slide/Bar").x, bar.x + 1, 0.01f);
  EXPECT_NEAR(w.At("Slide/Bar").y, bar.y, 0.01f) << "x only";
  EXPECT_NEAR(nail.position().x, nailAt.x + 1, 0.02f) << "the spike rides along";
  w.MoveTo(bar + Vec2{4, 0});
  EXPECT_NEAR(w.At("Slide/Bar").x, w.At("Slide/Pos2").x, 0.01f) << "clamped to its track";
  w.Release(bar + Vec2{4, 0});
}
