// The handle fan: its handle dragged right snaps to the right end and the fan pushes right,
// dragged left it snaps left and the fan pulls; at rest nothing; on a fan that was moved the
// handle springs back to its new rest.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "modes/balloon/FanSwitch.h"

using namespace balloon_test;

TEST(BalloonHandleFanTest, TheHandleSetsTheWayTheFanBlows) {
  struct Case {
    const char* name;
    float drag;     // how far the finger goes
    float handleX;  // where the handle ends, from its rest
    float sign;     // the push on a body to the fan's right
  };
  const Case cases[] = {{"right", 0.6f, 0.3f, +1}, {"left", -0.6f, -0.3f, -1}, {"rest", 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BalloonWorld w;
    w.Place("BalloonTests/HandleFan");
    auto* fan = w.Find("Fan/Handle")->GetComponent<FanSwitch>();
    Vec2 rest = w.At("Fan/Handle");
    auto* target = w.world->Instantiate("BalloonTests/Target", w.At("Fan") + Vec2{3, 0});
    auto* rb = target->GetComponent<engine::Rigidbody2D>();
    w.Frames(2);
    w.Press(rest);
    w.MoveTo(rest + Vec2{c.drag, 0});
    EXPECT_NEAR(w.At("Fan/Handle").x, rest.x + c.handleX, 0.001f);
    w.Run(0.3);
    if (c.sign == 0)
      EXPECT_NEAR(rb->velocity().x, 0, 0.01f);
    else
      EXPECT_GT(rb->velocity().x * c.sign, 1);
    w.Release(rest + Vec2{c.drag, 0});
    EXPECT_NEAR(w.At("Fan/Handle").x, rest.x, 0.001f) << "back at rest";
    EXPECT_EQ(fan->dir, 0);
  }
}

TEST(BalloonHandleFanTest, OnAMovedFanTheHandleReturnsToItsNewRest) {
  BalloonWorld w;
  w.Place("BalloonTests/HandleFan");
  Vec2 rest = w.At("Fan/Handle");
  engine::Transform& fan = w.Find("Fan")->transform();
  fan.SetPosition(fan.position() + Vec2{1, 0});  // carried by a bar
  w.Frames(1);
  Vec2 moved = w.At("Fan/Handle");
  w.Press(moved);
  w.MoveTo(moved + Vec2{0.6f, 0});
  w.Release(moved + Vec2{0.6f, 0});
  EXPECT_NEAR(w.At("Fan/Handle").x, rest.x + 1, 0.001f);
}
