// The fire arrow: launched by a tap on it (not a drag), flying faster every frame until its
// time is up, what it does to what it hits, and the danger of being near it, fired or not.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/balloon/Bullet.h"
#include "modes/balloon/Rocket.h"
#include "modes/balloon/SimpleBalloon.h"
#include "modes/balloon/Vanilator.h"

using namespace balloon_test;

namespace {

// An arrow at `at`, turned by `rotation` degrees (0: it points up and flies up).
Rocket& Arrow(BalloonWorld& w, Vec2 at, float rotation = 0) {
  // The reference points into an object the world owns, so it is good only while the arrow lives.
  // Tests in which the arrow may go keep an engine::Ref to its game object and ask that instead.
  engine::GameObject* go = w.world->Instantiate("Brevik/Hazards/FireArrow", at, rotation);
  return *go->GetComponent<Rocket>();
}

}  // namespace

TEST(BalloonArrowTest, ATapLaunchesItADragDoesNot) {
  // The two distances are meant to lie on either side of Rocket::kTapSlop. The expected result is
  // worked out from that constant, so if it moves out of the range between them, both become the
  // same case and these need changing with it.
  for (float moved : {8.0f, 12.0f}) {
    SCOPED_TRACE(moved);
    BalloonWorld w;
    w.WaitAtCheckpoint();
    Rocket& arrow = Arrow(w, {2.5f, 4});
    w.Frames(1);
    // The pointer queue takes screen positions, so the arrow's world position is converted first
    // and `moved` is a distance on the screen, not in world units. Press, move and release each
    // get a frame of their own.
    Vec2 press = w.Screen(arrow.transform().position());
    w.input().QueuePointerDown(0, press);
    w.Frames(1);
    w.input().QueuePointerMove(0, press + Vec2{moved, 0});
    w.Frames(1);
    w.input().QueuePointerUp(0, press + Vec2{moved, 0});
    w.Frames(1);
    bool tap = moved < Rocket::kTapSlop;
    EXPECT_EQ(arrow.fired, tap);
    w.Run(0.2);
    EXPECT_EQ(w.Sounds("ShootFireArrow"), tap ? 1 : 0);
  }
}

TEST(BalloonArrowTest, AReleaseThatBeganElsewhereDoesNotLaunchIt) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  Rocket& arrow = Arrow(w, {2.5f, 4});
  w.Frames(1);
  // A whole press and release five units to the left of the arrow. The release queued next is over
  // the arrow but has no press of its own there, so it must not count as a tap.
  w.Tap({-2.5f, 4});
  w.input().QueuePointerUp(0, w.Screen(arrow.transform().position()));
  w.Frames(1);
  EXPECT_FALSE(arrow.fired);
}

TEST(BalloonArrowTest, ItGainsSpeedEveryFrameAndIsGoneWhenItsTimeIsUp) {
  BalloonWorld w;
  w.Place("BalloonTests/Open");  // nothing to hit up there
  Rocket& arrow = Arrow(w, {3, 4});
  arrow.timeLeft = 0.3f;
  // Turns false when the object is destroyed. After that `arrow` dangles, so the checks at the end
  // read only this.
  engine::Ref<engine::GameObject> ref = &arrow.gameObject();
  w.Frames(1);
  Send(arrow.gameObject(), LevelMessage::Fire);  // launched by a message: no sound
  EXPECT_TRUE(arrow.fired);
  float speed = arrow.spd, y = arrow.transform().position().y;
  w.Frames(5);
  // One unit of speed is gained per frame, so five frames add exactly 5.
  EXPECT_FLOAT_EQ(arrow.spd, speed + 5);
  EXPECT_GT(arrow.transform().position().y, y) << "it flies along its own up axis";
  // The five frames and this 0.15 s together stay under the 0.3 s set in timeLeft; the further 0.1
  // s below goes past it.
  w.Run(0.15);
  EXPECT_TRUE(ref);
  w.Run(0.1);
  EXPECT_FALSE(ref) << "gone once its time ran out";
  EXPECT_EQ(w.Sounds("ShootFireArrow"), 0);
}

TEST(BalloonArrowTest, WhatTheArrowDoesToWhatItHits) {
  enum class Target { Stone, Wall, Ventilator, LesserBalloon, Bullet };
  struct Case {
    const char* name;
    Target target;
    bool arrowGoes;  // it explodes
    bool targetGoes;
  };
  const Case cases[] = {
      {"stone", Target::Stone, true, true},
      {"wall", Target::Wall, true, false},
      {"ventilator", Target::Ventilator, true, false},
      {"lesser balloon", Target::LesserBalloon, false, false},
      {"bullet", Target::Bullet, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BalloonWorld w;
    w.WaitAtCheckpoint();
    const Vec2 there{0.8f, 4};
    engine::GameObject* target = nullptr;
    switch (c.target) {
      case Target::Stone:
        target = w.world->Instantiate("Brevik/Parts/Stone", there);
        // Without gravity the stone stays at the height the arrow flies along, instead of falling
        // out of its path.
        target->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        break;
      case Target::Wall:
        target = &w.Block(there, {0.3f, 1.5f}, "Untagged", "Wall");
        break;
      case Target::Ventilator:
        target = w.world->Instantiate("Brevik/Parts/Ventilator", there);
        break;
      case Target::LesserBalloon:
        target = w.world->Instantiate("Brevik/Parts/LesserBalloon", there);
        break;
      case Target::Bullet:
        target = w.world->Instantiate("Brevik/Hazards/Bullet", there);
        target->GetComponent<Bullet>()->xValue = 0;
        target->SetTag("bullet");
        break;
    }
    engine::Ref<engine::GameObject> targetRef = target;
    Rocket& arrow = Arrow(w, {-2.2f, 4}, -90);  // pointing right, at the target
    // The loop below tests this before it reads the arrow's position, since an arrow that exploded
    // is gone. Otherwise it stops at x = 0.8 + 0.9 = 1.7, or after 60 frames.
    engine::Ref<engine::GameObject> arrowRef = &arrow.gameObject();
    w.Frames(1);
    arrow.fire();
    // Until it is gone or well past the target (the room's wall stops it further on).
    for (int i = 0; i < 60 && arrowRef && arrow.transform().position().x < there.x + 0.9f; ++i)
      w.Frames(1);
    EXPECT_EQ(!arrowRef, c.arrowGoes);
    // For the bullet the test asks only that the arrow neither goes nor leaves a blast; what
    // becomes of the bullet itself is left open.
    if (c.target != Target::Bullet) {
      EXPECT_EQ(!targetRef, c.targetGoes);
    }
    // An assertion rather than an expectation, because the stone and wall branches read the
    // blast's position. The raw `target` pointer is read further down only for the ventilator and
    // the lesser balloon, whose rows say that they stay.
    engine::GameObject* blast = w.world->Find("ArrowBlast");
    ASSERT_EQ(blast != nullptr, c.arrowGoes);
    if (c.target == Target::Stone) {
      EXPECT_NEAR(blast->transform().position().x, there.x, 0.3f) << "at the stone";
    } else if (c.target == Target::Wall) {
      // The wall's centre is at x = 0.8, so the blast must be left of 0.4, while the stone's blast
      // may lie anywhere from 0.5 to 1.1.
      EXPECT_LT(blast->transform().position().x, there.x - 0.4f) << "at the arrow, short of it";
    } else if (c.target == Target::Ventilator) {
      EXPECT_TRUE(target->GetComponent<Vanilator>()->isExplode) << "broken";
    } else if (c.target == Target::LesserBalloon) {
      EXPECT_FALSE(target->GetComponent<SimpleBalloon>()->isExplode);
    }
    EXPECT_FALSE(w.balloon().isDie);
    if (c.arrowGoes) {
      w.Run(0.2);  // the sound reaches the mixer a moment later
      EXPECT_EQ(w.Sounds("FireArrowBoom"), 1);
    }
  }
}

TEST(BalloonArrowTest, ItPopsTheCharactersBalloonAndFliesOn) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  Vec2 b = w.balloon().transform().position();
  Rocket& arrow = Arrow(w, b + Vec2{-2.8f, 0}, -90);
  arrow.distanceToBomb = 0.2f;  // only the hit itself
  engine::Ref<engine::GameObject> ref = &arrow.gameObject();
  w.Frames(1);
  arrow.fire();
  w.Run(0.4);
  EXPECT_TRUE(w.balloon().isDie);
  EXPECT_TRUE(ref) << "the arrow flies on";
}

TEST(BalloonArrowTest, BeingNearAnUnfiredArrowPopsTheBalloon) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  Vec2 b = w.balloon().transform().position();
  Rocket& arrow = Arrow(w, b + Vec2{0, 3.2f}, 90);  // lying across the shaft above
  arrow.distanceToBomb = 1.5f;
  w.Frames(1);
  // The tap lands on the balloon and not on the arrow, which must still be unfired at the end. The
  // balloon then has to come from 3.2 units away to within the arrow's 1.5.
  w.Tap(b);
  // Starts larger than any distance here, so the first frame replaces it.
  float closest = 100;
  for (int i = 0; i < 240 && !w.balloon().isDie; ++i) {
    w.Frames(1);
    closest = std::min(
        closest, Vec2::Distance(w.balloon().transform().position(), arrow.transform().position()));
  }
  EXPECT_TRUE(w.balloon().isDie);
  // The pop is due once the distance falls below 1.5. The 0.3 units down to 1.2 allow for how far
  // the balloon moves in the frame where that happens.
  EXPECT_GT(closest, 1.2f) << "popped from a distance, never touching";
  EXPECT_FALSE(arrow.fired);
}

TEST(BalloonArrowTest, ItPushesNearbyBodiesAwayInTheirOwnAxes) {
  // This arrow belongs to no world; PushAt needs only Power and a distance.
  Rocket probe;
  probe.Power = 10;
  // The push falls in a straight line to nothing at 70 units: at distance 1 it is 1000 * 69/70,
  // about 985.7. At 80 the same formula would give about -142.9, a pull, so the result is held at
  // 0.
  EXPECT_FLOAT_EQ(probe.PushAt(1), 10 * 100 * (1 - 1.0f / 70));
  EXPECT_FLOAT_EQ(probe.PushAt(80), 0);

  // A body right of the arrow, turned a quarter: the push along its own x is world +y.
  BalloonWorld w;
  w.WaitAtCheckpoint();
  Rocket& arrow = Arrow(w, {-2, 4});
  // By the formula above, 0.05 at a distance of 1 gives a push of about 4.9.
  arrow.Power = 0.05f;
  auto& crate = w.Block({-1, 4}, {0.3f, 0.3f}, "Untagged", "Default");
  auto& rb = crate.AddComponent<engine::Rigidbody2D>();
  // The check is on upward speed, so gravity must not add to it or take from it.
  rb.SetGravityScale(0);
  crate.transform().SetRotation(90);
  w.Frames(6);
  EXPECT_GT(rb.velocity().y, 0.1f);
  EXPECT_NEAR(rb.velocity().x, 0, 0.05f);
}
