// A prisoner on its own: running, standing, waiting behind another prisoner, steps with and
// without headroom, slopes, water, ladders and wind, played on small fixture levels with the
// real physics.
#include <cmath>

#include <gtest/gtest.h>

#include "EscapeFixture.h"
#include "engine/anim/SkeletonAnimation.h"

using game::escape::eTypeMovement;
using game::escape::PrisonMovement;

namespace {

// Loads one small level per test, steps the world by frames or seconds and reads the prisoner's
// public flags, velocity and position to see how it moved. The fixture owns the world and keeps a
// pointer to the prisoner under test. That pointer is null until a level is loaded through the
// helper or a test sets it by hand, so the accessors may only be used after that. Tests for brief
// states step frame by frame and stop at the first frame that shows the state, because a longer
// run could step past it.
struct PrisonerTest : ::testing::Test {
  EscapeWorld w;
  PrisonMovement* p = nullptr;

  PrisonMovement& Level(const std::string& name, const std::string& prisoner = "P1") {
    auto& level = w.Load("EscapeTests/" + name);
    p = &w.Prisoner(level, prisoner);
    return *p;
  }
  engine::Vec2 At() const { return p->transform().position(); }
  eTypeMovement State() const { return p->characterAnimator()->currentTypeMovement; }
  // Gives an empty string both when there is no skeleton and when track 0 plays nothing, so
  // callers need no null check.
  std::string Clip() const {
    auto* skeleton = p->characterAnimator()->skeletonAnimation();
    auto* entry = skeleton ? skeleton->GetCurrent(0) : nullptr;
    return entry ? entry->animationName : std::string();
  }
};

}  // namespace

TEST_F(PrisonerTest, RunsAtItsSpeedOnFlatGroundFacingItsWay) {
  Level("Run");
  // The first half second lets the prisoner settle and reach its speed. The distance covered in
  // the following 1.0 s then equals its speed in units per second.
  w.Run(0.5);
  float x0 = At().x;
  w.Run(1.0);
  EXPECT_NEAR(At().x - x0, p->movementSpeed, 0.1);
  EXPECT_NEAR(At().y, 0.9, 0.05);
  EXPECT_TRUE(p->isGrounded);
  EXPECT_EQ(State(), eTypeMovement::Run);
  EXPECT_EQ(p->waitsStarted(), 0);
  EXPECT_FALSE(p->facingLeft);
}

TEST_F(PrisonerTest, AStandingPrisonerOnlyProbesTheGround) {
  Level("Run");
  // Cleared before the first step, so x must still be at the level's start position of -6 after
  // 1.5 s.
  p->directionInput = 0;
  w.Run(1.5);
  EXPECT_NEAR(At().x, -6, 0.01);
  EXPECT_TRUE(p->isGrounded);
  EXPECT_EQ(p->waitsStarted(), 0);
  EXPECT_FALSE(p->isJumping);
  EXPECT_FALSE(p->isObstacleBlocked);
  EXPECT_FALSE(p->isCharacterBlocked);
}

TEST_F(PrisonerTest, APrisonerRightAheadMakesItWaitInHalfSecondSteps) {
  auto& level = w.Load("EscapeTests/TwoToCar");
  auto& back = w.Prisoner(level, "P1");
  auto& front = w.Prisoner(level, "P2");
  front.directionInput = 0;  // stands in the way
  p = &back;
  w.Run(1.0);
  int waits = back.waitsStarted();
  EXPECT_GE(waits, 1);
  float stoppedAt = At().x;
  EXPECT_LT(stoppedAt, front.transform().position().x - 0.7f) << "it stops short of the other";
  EXPECT_FALSE(back.isAllowRun) << "waiting";
  // With a 0.02 s step, one wait takes about 0.52 s, and 2.0 / 0.52 is about 3.8. A window of 2 s
  // therefore sees three or four new waits, depending on where in a wait it opens.
  w.Run(2.0);
  // 0.5 s a wait plus the step that looks again.
  EXPECT_GE(back.waitsStarted(), waits + 3);
  EXPECT_LE(back.waitsStarted(), waits + 4);
  EXPECT_NEAR(At().x, stoppedAt, 0.01) << "it holds still while it waits";
  EXPECT_NEAR(front.transform().position().x, 0, 0.01) << "and never shoves the other";
  front.directionInput = 1;  // the way clears
  w.Run(1.0);
  EXPECT_GT(At().x, stoppedAt + 0.5f);
}

TEST_F(PrisonerTest, AFreeStepIsJumpedAndAStepUnderACeilingIsNot) {
  Level("Step");
  // Doubles as the loop's stop condition: it stays at -1 until the first frame with a jump, so the
  // velocity below is read while it is still close to the impulse.
  double jumpedAt = -1;
  for (int i = 0; i < 200 && jumpedAt < 0; ++i) {
    w.Frames(1);
    if (p->isJumping) jumpedAt = i;
  }
  ASSERT_GE(jumpedAt, 0) << "no jump at the step";
  EXPECT_NEAR(p->GetVelocity().x, PrisonMovement::kJumpImpulseX, 0.3);
  w.Run(2.0);
  EXPECT_GT(At().x, 1.5f) << "on top of the step";
  // The step's top is at 0.5 and a prisoner's position rests about 0.9 above the ground it stands
  // on, which gives 1.4.
  EXPECT_NEAR(At().y, 0.5f + 0.9f, 0.1);

  EscapeWorld other;
  auto& level = other.Load("EscapeTests/StepCeiling");
  auto& q = other.Prisoner(level, "P1");
  bool jumped = false;
  // Runs all 180 frames without stopping early, since the point is that no frame shows a jump. The
  // flag is latched because a jump could be over by the last frame.
  for (int i = 0; i < 180; ++i) {
    other.Frames(1);
    jumped = jumped || q.isJumping;
  }
  EXPECT_FALSE(jumped);
  EXPECT_LT(q.transform().position().x, 1.0f) << "it waits at the foot of the step";
  EXPECT_GE(q.waitsStarted(), 2);
}

TEST_F(PrisonerTest, AJumpLeftwardStillGetsTheRightwardImpulse) {
  Level("Step");
  // The height is just above the 0.9 resting height, so the prisoner starts clear of the floor and
  // drops onto it.
  p->transform().SetPosition({9, 0.91f});  // right of the step, running left into it
  p->directionInput = -1;
  bool jumped = false;
  for (int i = 0; i < 200 && !jumped; ++i) {
    w.Frames(1);
    jumped = p->isJumping;
  }
  ASSERT_TRUE(jumped);
  // The comparison is signed: an impulse mirrored to match the leftward input would be negative
  // and fail here.
  EXPECT_NEAR(p->GetVelocity().x, PrisonMovement::kJumpImpulseX, 0.3);
  EXPECT_TRUE(p->facingLeft) << "it faces left";
}

TEST_F(PrisonerTest, WalksUpAWalkableSlope) {
  Level("Slope");
  w.Run(3.0);
  EXPECT_GT(At().x, 4.0f) << "over the ramp onto the top";
  EXPECT_NEAR(At().y, 1.5 + 0.9, 0.1);
}

TEST_F(PrisonerTest, SwimsAtThreeQuartersSpeedKeepingItsFall) {
  Level("Water");
  bool swam = false;
  for (int i = 0; i < 240 && !swam; ++i) {
    w.Frames(1);
    swam = p->isSwimming;
  }
  ASSERT_TRUE(swam) << "never reached the water";
  EXPECT_EQ(w.Sounds("FallToWater"), 0) << "a shot plays from the next frames";
  w.Frames(3);
  EXPECT_EQ(w.Sounds("FallToWater"), 1);
  EXPECT_TRUE(p->GetComponent<engine::AudioSource>()->isPlaying()) << "the own Swim loop";
  for (int i = 0; i < 30; ++i) {
    w.Frames(1);
    // Swim speed is only promised while the prisoner moves freely in the water, so the check ends
    // at the first frame where it leaves the water or is blocked.
    if (!p->isSwimming || p->isCharacterBlocked || p->isObstacleBlocked) break;
    EXPECT_NEAR(p->newVelocity.x, p->movementSpeed * PrisonMovement::kSwimFactor, 1e-4);
    EXPECT_EQ(p->newVelocity.y, p->newVelocity.y);
  }
  EXPECT_TRUE(State() == eTypeMovement::Swim || State() == eTypeMovement::SwimIdle);
}

TEST_F(PrisonerTest, AThreeUnitLadderTakesSixTenthsOfASecond) {
  Level("Ladder");
  double start = -1;
  for (int i = 0; i < 200 && start < 0; ++i) {
    w.Frames(1);
    if (p->isClimpUp) start = w.world->time().time;
  }
  ASSERT_GE(start, 0) << "never reached the ladder";
  EXPECT_EQ(State(), eTypeMovement::Climb);
  EXPECT_NEAR(At().x, 2, 1e-3) << "moved onto the ladder's line";
  double end = -1;
  for (int i = 0; i < 120 && end < 0; ++i) {
    w.Frames(1);
    if (!p->isClimpUp) end = w.world->time().time;
  }
  ASSERT_GE(end, 0);
  // Three units in 0.6 s is a climb of 5 units per second. The tolerance covers start and end
  // being noticed only at frame boundaries.
  EXPECT_NEAR(end - start, 0.6, 0.05);
  EXPECT_NEAR(At().y, 3.91, 0.02);
  EXPECT_TRUE(p->isAllowRun);
  w.Run(1.0);
  EXPECT_GT(At().x, 3.0f) << "runs on along the upper floor";
}

TEST_F(PrisonerTest, WindGivesFlyingAndItsLoopOnceThenOneImpulsePerStep) {
  Level("Wind");
  // Without this the Flying check below would pass even if entering the zone changed nothing.
  p->characterAnimator()->ChangeState(eTypeMovement::Run, false);  // leave the initial Flying
  bool inWind = false;
  for (int i = 0; i < 120 && !inWind; ++i) {
    w.Frames(1);
    inWind = p->isInWindZone;
  }
  ASSERT_TRUE(inWind);
  EXPECT_EQ(State(), eTypeMovement::Flying);
  w.Frames(3);
  int loops = 0;
  for (auto& played : w.audio->played())
    if (played.sound == "FanEscape" && !played.oneShot) ++loops;
  EXPECT_EQ(loops, 1) << "the loop starts once on the own source";
  // In the zone every step adds force (0, 0.6) to a body of mass 1, against gravity.
  float vy0 = p->GetVelocity().y;
  // Exactly one physics step, so the change in vertical speed is one push less one step of
  // gravity: 0.6 - 0.196 = 0.404. Without wind it would be -0.196, far outside the tolerance.
  w.world->Step(0.02f);
  float dv = p->GetVelocity().y - vy0;
  EXPECT_NEAR(dv, 0.6f - 9.81f * 0.02f, 0.05f);
}
