// The level's counters and win rules: counted pins, enemies and coins, the goal events, the
// wait routines that release the hero, and the tutorial and cut-scene carried between levels.
#include <gtest/gtest.h>

#include "PinPullFixture.h"
#include "modes/pinpull/PetEnemy.h"

using namespace game::pinpull;

namespace {

// The tests set fields on ctrl, the level's own controller, and read the results from w.level,
// which takes them over in Load. Tests that don't call Build leave hero null, and the first of
// them leaves ctrl null too.
struct WinRulesTest : ::testing::Test {
  PinPullWorld w;
  CharacterPinPullBase* hero = nullptr;
  LevelPinPullController* ctrl = nullptr;

  // The hero is made and assigned to charBase before Load, so the level is loaded with its hero
  // already in place. StopMove comes last because StartPlay has begun the level by then: each test
  // starts from CanMove() false, and a later true can only come from the rule under test.
  void Build(int pins, int enemies, LevelPinPullType type) {
    ctrl = &w.MakeLevel(pins, enemies, type);
    hero = &w.MakeHero(&ctrl->gameObject().transform());
    ctrl->charBase = hero;
    w.Load(*ctrl);
    w.Run(0.2);
    w.StartPlay();
    hero->StopMove(true);  // standing at the start point
  }
};

}  // namespace

// A level that counts no pins or no enemies has that condition met from the moment it loads, since
// no later decrement would ever set the flag. The case {2, 0} loads with allStickBarrieMove false
// and allEnemyDead true.
TEST_F(WinRulesTest, CountersReadFromTheLevelAndFlagsForEmptyCounts) {
  struct Case {
    int pins, enemies;
    bool allPins, allEnemies;
  };
  for (Case c : {Case{0, 0, true, true}, Case{2, 0, false, true}, Case{0, 3, true, false}}) {
    // Each case gets its own world, so no counter or flag from the case before can carry over. The
    // fixture's w stays unused here.
    PinPullWorld fresh;
    auto& level = fresh.MakeLevel(c.pins, c.enemies, LevelPinPullType::Enemy);
    level.totalCoin = 2;
    fresh.Load(level);
    EXPECT_EQ(fresh.level->currentStickBarrie, c.pins);
    EXPECT_EQ(fresh.level->currentEnemy, c.enemies);
    EXPECT_EQ(fresh.level->allStickBarrieMove, c.allPins);
    EXPECT_EQ(fresh.level->allEnemyDead, c.allEnemies);
    EXPECT_EQ(fresh.level->totalCoinOfLevel, 2);
    EXPECT_EQ(fresh.level->winType, LevelPinPullType::Enemy);
  }
}

// With zero pins allStickBarrieMove is already true, so only the wait holds the hero back. He
// still stands at 0.4 s and walks by 0.6 s, which puts the end of timeWaitWin between the two.
TEST_F(WinRulesTest, NoCountedPinsSendsTheHeroWalkingAsSoonAsTheGoalIsMet) {
  Build(0, 0, LevelPinPullType::Coin);
  w.level->CheckLevelType(LevelPinPullType::Coin);
  EXPECT_FALSE(hero->CanMove()) << "stops and idles first";
  w.Run(0.4);
  EXPECT_FALSE(hero->CanMove()) << "waits timeWaitWin";
  w.Run(0.2);
  EXPECT_TRUE(hero->CanMove());
}

TEST_F(WinRulesTest, TreasureTakenWithACountedPinStillInKeepsHimIdleUntilItIsPulled) {
  Build(1, 0, LevelPinPullType::Coin);
  hero->doneMission = true;
  hero->CollectCoin();
  w.Run(3.0);  // the celebration ends and reports the Coin goal
  EXPECT_TRUE(hero->haveCoin);
  EXPECT_FALSE(hero->CanMove()) << "a counted pin is still in";
  EXPECT_EQ(PinPullWorld::Skeleton(*hero).currentName(), "Mode_Pull/idle_coin");
  // Takes the count from 1 to 0, which sets allStickBarrieMove. The goal was reported earlier and
  // is not reported again by the test, so the pending win has to notice the last pin by itself.
  w.level->ApartTotalStickBarrie();
  w.Run(0.7);
  EXPECT_TRUE(hero->CanMove()) << "walks to the exit once the last counted pin is out";
}

// Two separate guards. The first call has the wrong type for an Enemy level; the second has the
// right type, so only the loss can be what stops it. Each 1.0 s run outlasts the wait before a win
// walk.
TEST_F(WinRulesTest, GoalOfTheOtherTypeOrAfterALossDoesNothing) {
  Build(0, 0, LevelPinPullType::Enemy);
  w.level->CheckLevelType(LevelPinPullType::Coin);
  w.Run(1.0);
  EXPECT_FALSE(hero->CanMove());
  w.game->Lose();
  w.level->CheckLevelType(LevelPinPullType::Enemy);
  w.Run(1.0);
  EXPECT_FALSE(hero->CanMove());
}

// From 1, the first call reaches 0 and the other two must leave it there, with the flag still
// true.
TEST_F(WinRulesTest, CountersNeverGoBelowZero) {
  Build(1, 1, LevelPinPullType::Coin);
  for (int i = 0; i < 3; ++i) w.level->ApartTotalStickBarrie();
  EXPECT_EQ(w.level->currentStickBarrie, 0);
  EXPECT_TRUE(w.level->allStickBarrieMove);
  for (int i = 0; i < 3; ++i) w.level->ApartTotalEnemy();
  EXPECT_EQ(w.level->currentEnemy, 0);
  EXPECT_TRUE(w.level->allEnemyDead);
}

// Set up by hand instead of through Build, because totalCoin has to be set before Load carries it
// into totalCoinOfLevel. The count goes 2, 1, 0, and the level is lost on reaching 0, not on the
// first coin gone.
TEST_F(WinRulesTest, LosingTheLastCoinLosesTheLevel) {
  ctrl = &w.MakeLevel(0, 0, LevelPinPullType::Coin);
  ctrl->totalCoin = 2;
  w.Load(*ctrl);
  w.Run(0.2);
  w.StartPlay();
  w.level->ApartFromCoin();
  EXPECT_FALSE(w.game->IsLose);
  w.level->ApartFromCoin();
  EXPECT_TRUE(w.game->IsLose);
  w.level->ApartFromCoin();  // none left: nothing
  EXPECT_EQ(w.level->totalCoinOfLevel, 0);
}

TEST_F(WinRulesTest, EnemyWaitReleasesTheHeroWhenNoChaserIsLeftAndAllEnemiesAreDead) {
  Build(0, 1, LevelPinPullType::Enemy);
  hero->countEnemyTargetPlayer = 1;
  w.level->WaitDoneEnemyTargetMoveCharacter();
  w.level->WaitDoneEnemyTargetMoveCharacter();  // restarted, still one routine
  w.Run(0.5);
  EXPECT_FALSE(hero->CanMove());
  hero->countEnemyTargetPlayer = 0;
  w.Run(0.5);
  EXPECT_FALSE(hero->CanMove()) << "an enemy is still alive";
  // Set directly, so currentEnemy stays at 1: the routine goes by the flag, not the counter. It
  // keeps checking while it waits, and 0.1 s is enough for the release.
  w.level->allEnemyDead = true;
  w.Run(0.1);
  EXPECT_TRUE(hero->CanMove());
}

TEST_F(WinRulesTest, TutorialAndCutSceneCarryOverToALevelWithout) {
  Build(0, 0, LevelPinPullType::Coin);
  auto& tut = w.world->CreateGameObject("Tutorial");
  ctrl->tutorial = &tut;
  // Build loaded this level before it had a tutorial, so it is loaded again for w.level to pick
  // the object up.
  w.Load(*ctrl);
  EXPECT_EQ(w.level->tutorial.Get(), &tut);
  auto& next = w.MakeLevel(0, 0, LevelPinPullType::Coin);
  w.Load(next);
  EXPECT_EQ(w.level->tutorial.Get(), &tut) << "only replaced, never cleared";
  w.level->CheckTutorial(false);
  EXPECT_FALSE(tut.activeSelf());
}

// The test never calls ApartTotalEnemy; the end of the death animation does the counting. Larva
// selects die_magma, scripted to last 1.5 s: at 1.2 s the enemy still counts, at 1.7 s it doesn't,
// and the last 0.6 s cover the wait before the hero walks.
TEST_F(WinRulesTest, TheLastEnemyCountsOnlyWhenItsDeathAnimationCompletes) {
  Build(0, 1, LevelPinPullType::Enemy);
  auto& dogGo = w.world->CreateGameObject("Dog", &ctrl->gameObject().transform());
  dogGo.SetTag("Pet");
  auto& skel = dogGo.AddComponent<ScriptedSkeleton>();
  skel.durations["Mode_Pull/die_magma"] = 1.5f;
  auto& anim = dogGo.AddComponent<game::CharacterAnimationController>();
  auto& dog = dogGo.AddComponent<PetEnemy>();
  dog.animationController = &anim;
  w.Frames(2);
  dog.typeEnemyPinPullDie = TypeEnemyPinPullDie::Larva;
  dog.Dead();
  w.Run(1.2);
  EXPECT_EQ(w.level->currentEnemy, 1) << "still dying";
  EXPECT_FALSE(w.level->allEnemyDead);
  w.Run(0.5);
  EXPECT_EQ(w.level->currentEnemy, 0);
  EXPECT_TRUE(w.level->allEnemyDead);
  w.Run(0.6);
  EXPECT_TRUE(hero->CanMove()) << "the Enemy goal sends the hero to the exit";
}

// Being dead and being counted are separate: IsDead() holds although the count stays at 1. With
// die_enemy missing from the skeleton there is no completion to report the death, however long the
// level runs.
TEST_F(WinRulesTest, ADeathWhoseAnimationNeverPlaysIsNeverCounted) {
  Build(0, 1, LevelPinPullType::Enemy);
  auto& dogGo = w.world->CreateGameObject("Dog");
  auto& skel = dogGo.AddComponent<ScriptedSkeleton>();
  skel.missing.insert("Mode_Pull/die_enemy");
  auto& anim = dogGo.AddComponent<game::CharacterAnimationController>();
  auto& dog = dogGo.AddComponent<PetEnemy>();
  dog.animationController = &anim;
  w.Frames(2);
  dog.Dead();
  w.Run(3.0);
  EXPECT_TRUE(dog.IsDead());
  EXPECT_EQ(w.level->currentEnemy, 1);
}
