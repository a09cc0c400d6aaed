// Switch-driven fans and the touch plumbing under them: a press on a button blows its fan one
// way, a release anywhere stops every fan; presses and drags tell clicks apart by 0.1 units;
// each ray that finds a body pushes it, once per ray; the streaks never pile up.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "modes/balloon/Fan.h"
#include "modes/balloon/ItemHandler.h"
#include "modes/balloon/WindStreaks.h"

using namespace balloon_test;

namespace {
Fan& FanAt(BalloonWorld& w, const std::string& path) { return *w.Find(path)->GetComponent<Fan>(); }
int Streaks(BalloonWorld& w) {
  int n = 0;
  for (auto* streaks : w.world->FindObjectsOfType<WindStreaks>()) n += streaks->flying();
  return n;
}
}  // namespace

TEST(BalloonFansTest, EachButtonDrivesItsFanAndAnyReleaseStopsThemAll) {
  struct Case {
    const char* button;
    const char* fan;
    float targetX;  // where the pushed body waits, beside the fan
    float sign;     // the way it is pushed along x
  };
  // Steps as written: a mirrored fan pressed Right pushes away from itself (-x), like the
  // plain one pressed Right (+x); Left pulls towards the fan.
  const Case cases[] = {
      {"RightBtn", "FanR", 0, +1},
      {"LeftBtn", "FanR", 3, -1},
      {"MirrorRightBtn", "MirrorHolder/Fan", 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    BalloonWorld w;
    w.Place("BalloonTests/Fans");
    Vec2 fan = w.At(c.fan);
    auto* target = w.world->Instantiate("BalloonTests/Target", Vec2{c.targetX, fan.y});
    auto* rb = target->GetComponent<engine::Rigidbody2D>();
    w.Frames(2);
    w.Press(w.At(c.button));
    EXPECT_TRUE(FanAt(w, c.fan).isOn);
    w.Run(0.5);
    float vx = rb->velocity().x;
    // Three rays of this fan meet a 0.3-unit body on its axis; each pushes `force` times the
    // frame time, all taken by the next step.
    float expected = c.sign * 3 * FanAt(w, c.fan).force * 0.5f * 0.02f;
    EXPECT_NEAR(vx, expected, std::abs(expected) * 0.12f);
    EXPECT_NEAR(std::abs(rb->velocity().y), 0, 0.01f);
    w.Release(w.At(c.button) + Vec2{3, 3});
    EXPECT_FALSE(FanAt(w, "FanR").isOn);
    EXPECT_FALSE(FanAt(w, "MirrorHolder/Fan").isOn);
    w.Frames(2);  // the push of the release frame still reaches the next step
    vx = rb->velocity().x;
    w.Run(0.1);
    EXPECT_NEAR(rb->velocity().x, vx, 0.02f) << "no push once the finger is up";
  }
}

TEST(BalloonFansTest, AClickIsAPressAndReleaseWithinATenthOfAUnit) {
  BalloonWorld w;
  w.Place("BalloonTests/Fans");
  auto* right = w.Find("RightBtn")->GetComponent<ItemHandler>();
  auto* left = w.Find("LeftBtn")->GetComponent<ItemHandler>();
  int clicks = 0, drags = 0, ups = 0, otherUps = 0;
  right->PointerClickHandler.Add([&] { ++clicks; });
  right->PointerDragHandler.Add([&](Vec2) { ++drags; });
  right->PointerUpHandler.Add([&] { ++ups; });
  left->PointerUpHandler.Add([&] { ++otherUps; });
  Vec2 at = w.At("RightBtn");

  w.Press(at);
  w.MoveTo(at + Vec2{0.05f, 0});
  w.Release(at + Vec2{0.05f, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drags, 0);

  w.Press(at);
  w.MoveTo(at + Vec2{0.15f, 0});
  w.MoveTo(at + Vec2{0.05f, 0});
  w.Release(at + Vec2{0.05f, 0});
  EXPECT_EQ(clicks, 1) << "a move past 0.1 cancels the click of that press";
  EXPECT_GE(drags, 1);

  int upsBefore = ups, otherBefore = otherUps;
  w.Tap(Vec2{0, 4});  // a tap nowhere near an item
  EXPECT_EQ(ups, upsBefore + 1) << "every release reaches every item";
  EXPECT_EQ(otherUps, otherBefore + 1);
  EXPECT_EQ(clicks, 1) << "a tap elsewhere is no click of this item";
}

TEST(BalloonFansTest, StreaksComeAndGoWhileAFanBlows) {
  BalloonWorld w;
  w.Place("BalloonTests/Fans");
  w.Press(w.At("RightBtn"));
  w.Run(10);
  int after10 = Streaks(w);
  EXPECT_GT(after10, 0);
  w.Run(50);
  EXPECT_LE(Streaks(w), after10 + 10) << "each streak is gone when it arrives";
  w.Release(w.At("RightBtn"));
  w.Run(3);
  EXPECT_EQ(Streaks(w), 0);
}
