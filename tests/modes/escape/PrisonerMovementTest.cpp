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
  std::string Clip() const {
    auto* skeleton = p->characterAnimator()->skeletonAnimation();
    auto* entry = skeleton ? skeleton->GetCurrent(0) : nullptr;
    return entry ? entry->animationName : std::string();
  }
};

}  // namespace

TEST_F(PrisonerTest, RunsAtItsSpeedOnFlatGroundFacingItsWay) {
  Level("Run");
  w.Run(0.5);
  float x0 = At().x;
  w.Run(1.0);
  EXPECT_NEAR(At().x - x0, p->movementSpeed, 0.1);
  EXPECT_NEAR(At().y, 0.9, 0.05);
  EXPECT_TRUE(p->isGrounded);
  EXPECT_EQ(State(), eTypeMovement::Run);
  EXPECT_EQ(p->waitsStarted(), 0);
  EXPECT_FALSE(p->characterAnimator()->skeletonAnimation()->flipX);
}

TEST_F(PrisonerTest, AStandingPrisonerOnlyProbesTheGround) {
  Level("Run");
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
  double jumpedAt = -1;
  for (int i = 0; i < 200 && jumpedAt < 0; ++i) {
    w.Frames(1);
    if (p->isJumping) jumpedAt = i;
  }
  ASSERT_GE(jumpedAt, 0) << "no jump at the step";
  EXPECT_NEAR(p->GetVelocity().x, PrisonMovement::kJumpImpulseX, 0.3);
  w.Run(2.0);
  EXPECT_GT(At().x, 1.5f) << "on top of the step";
  EXPECT_NEAR(At().y, 0.5f + 0.9f, 0.1);

  EscapeWorld other;
  auto& level = other.Load("EscapeTests/StepCeiling");
  auto& q = other.Prisoner(level, "P1");
  bool jumped = false;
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
  p->transform().SetPosition({9, 0.91f});  // right of the step, running left into it
  p->directionInput = -1;
  bool jumped = false;
  for (int i = 0; i < 200 && !jumped; ++i) {
    w.Frames(1);
    jumped = p->isJumping;
  }
  ASSERT_TRUE(jumped);
  EXPECT_NEAR(p->GetVelocity().x, PrisonMovement::kJumpImpulseX, 0.3);
  EXPECT_TRUE(p->characterAnimator()->skeletonAnimation()->flipX) << "it faces left";
}
