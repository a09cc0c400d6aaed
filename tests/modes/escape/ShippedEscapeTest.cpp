// The shipped escape content: the test switch's level plays through every prisoner move to a
// win on its own, and every animation name the prisoners use is in the hero's skeleton.
#include <fstream>

#include <gtest/gtest.h>

#include "EscapeFixture.h"
#include "engine/anim/SkeletonData.h"
#include "modes/escape/CharacterAnimator.h"

using game::escape::CharacterAnimator;
using game::escape::PrisonMovement;

// Plays a shipped level with no input and records which moves the runner goes through until the
// level ends, then checks that both prisoners are in the car. A second test builds the full list
// of animation names from the animator's constants and looks each one up in the parsed skeleton.
TEST(ShippedEscape, Level106GoesThroughEveryMoveToTheCar) {
  EscapeWorld w;
  auto& level = w.Load("Tunnelix/Level/Level_106");
  auto& runner = w.Prisoner(level, "Prisoner");
  auto& captive = w.Prisoner(level, "Captive");
  bool jumped = false, swam = false, climbed = false, flew = false;
  // The moves are brief and do not overlap at the end, so each is latched when seen. The frame
  // limit keeps a stuck level from looping forever; the check on levelEnded then fails instead.
  for (int i = 0; i < 60 * 30 && !w.manager->levelEnded(); ++i) {
    w.Frames(1);
    jumped = jumped || runner.isJumping;
    swam = swam || runner.isSwimming;
    climbed = climbed || runner.isClimpUp;
    flew = flew || runner.isInWindZone;
    // Prints the runner's state on every 15th frame, only when TT_TRACE is set, to show where a
    // failing run got stuck.
    if (getenv("TT_TRACE") && i % 15 == 0)
      printf("%5.2f x %6.2f y %6.2f allow %d sw %d cl %d wind %d cap %d\n", w.world->time().time,
             runner.transform().position().x, runner.transform().position().y, runner.isAllowRun,
             runner.isSwimming, runner.isClimpUp, runner.isInWindZone, captive.IsCaptive());
  }
  EXPECT_TRUE(jumped);
  EXPECT_TRUE(swam);
  EXPECT_TRUE(climbed);
  EXPECT_TRUE(flew);
  EXPECT_FALSE(captive.IsCaptive()) << "rescued";
  EXPECT_TRUE(runner.boarding());
  EXPECT_TRUE(captive.boarding());
  EXPECT_TRUE(w.manager->levelEnded());
  EXPECT_TRUE(w.analytics->events.empty()) << "nobody died";
}

TEST(ShippedEscape, EveryPrisonerAnimationIsInTheHeroSkeleton) {
  auto path = testing_support::ShippedData() / "skeletons" / "Hero.json";
  std::ifstream in(path);
  auto data = engine::SkeletonData::Parse(engine::Json::parse(in), path.string());
  ASSERT_TRUE(data.ok());
  // Collects views of the animator's constants. The idle, run and fly entries are lists and are
  // copied whole, while the others are single names added below.
  std::vector<std::string_view> names(CharacterAnimator::idleAnim.begin(),
                                      CharacterAnimator::idleAnim.end());
  names.insert(names.end(), CharacterAnimator::runAnim.begin(), CharacterAnimator::runAnim.end());
  names.insert(names.end(), CharacterAnimator::flyAnim.begin(), CharacterAnimator::flyAnim.end());
  for (auto n :
       {CharacterAnimator::fallAnim, CharacterAnimator::jumpAnim, CharacterAnimator::swimAnim,
        CharacterAnimator::rescue, CharacterAnimator::swimIdleAnim, CharacterAnimator::climbAnim,
        CharacterAnimator::carryAnim, CharacterAnimator::winAnim, CharacterAnimator::climbCarAnim,
        CharacterAnimator::teleIn, CharacterAnimator::teleOut})
    names.push_back(n);
  for (auto pattern : names)
    for (bool diamond : {false, true}) {
      // The constants are patterns, not final names. Each is resolved for both values of the
      // diamond flag, so a clip present in just one variant still fails.
      std::string name = CharacterAnimator::Name(pattern, diamond);
      EXPECT_NE(data.value()->FindAnimation(name), nullptr) << name;
    }
}
