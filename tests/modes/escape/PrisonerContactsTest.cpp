// What a prisoner meets: captives it rescues, hazards that kill it (spikes, falling stones,
// lava, gas), the car it boards, the diamond that changes every prisoner's animations, and a
// level played the same whichever level ran before it in the world.
#include <gtest/gtest.h>

#include "EscapeFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "modes/escape/CharacterAnimator.h"
#include "modes/escape/LiquidUnit.h"

using game::escape::CharacterAnimator;
using game::escape::eTypeMovement;
using game::escape::PrisonMovement;

namespace {

// Gives each test one world of its own. Tests that loop over cases build a further world per case,
// so that a death or an ended level in one case cannot affect the next.
struct ContactsTest : ::testing::Test {
  EscapeWorld w;

  // A static box on a layer, tagged, for hazards placed by the test.
  engine::GameObject& Box(const std::string& tag, engine::Vec2 at, bool trigger) {
    auto& go = w.world->CreateGameObject(tag);
    go.SetTag(tag);
    go.SetLayer(w.world->layers().NameToLayer(trigger ? "Trigger" : "Hazard"));
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.size = {0.6f, 2};
    box.isTrigger = trigger;
    box.Refresh();
    return go;
  }
};

}  // namespace

// The touch changes some things at once: the captive gets the rescuer's direction, turns, plays
// the rescue pose and joins the manager's list. Both then stand still until the wait of 0.7 s is
// over.
TEST_F(ContactsTest, ACaptiveSetsOffSevenTenthsAfterTheTouchInTheRescuersWay) {
  auto& level = w.Load("EscapeTests/Captive");
  auto& rescuer = w.Prisoner(level, "P1");
  auto& captive = w.Prisoner(level, "C1");
  w.Run(0.3);
  EXPECT_TRUE(captive.facingLeft) << "a captive faces left while it waits";
  double touched = -1;
  // Goes frame by frame for at most 200 frames and stops at the first one where the captive's
  // direction is no longer kCaptive. A touched value still at -1 means they never met.
  for (int i = 0; i < 200 && touched < 0; ++i) {
    w.Frames(1);
    if (captive.directionInput != PrisonMovement::kCaptive) touched = w.world->time().time;
  }
  ASSERT_GE(touched, 0) << "never touched the captive";
  EXPECT_EQ(captive.directionInput, 1);
  EXPECT_FALSE(captive.facingLeft) << "turned at once to the rescuer's way";
  EXPECT_EQ(captive.characterAnimator()->currentTypeMovement, eTypeMovement::Rescue);
  EXPECT_FALSE(rescuer.isAllowRun);
  EXPECT_EQ(w.manager->characters.size(), 2u);
  float captiveX = captive.transform().position().x;
  // 0.6 s is inside the wait and the 0.15 s below brings it to 0.75 s, so the two checks enclose
  // the 0.7 s mark.
  w.Run(0.6);
  EXPECT_FALSE(captive.isAllowRun);
  EXPECT_NEAR(captive.transform().position().x, captiveX, 0.02);
  w.Run(0.15);
  EXPECT_TRUE(captive.isAllowRun);
  EXPECT_TRUE(rescuer.isAllowRun);
  w.Run(1.0);
  EXPECT_GT(captive.transform().position().x, captiveX + 1.5f) << "runs right";
  EXPECT_EQ(w.Sounds("PlayerRescue"), 1);
}

// Kills the rescuer just after the touch. If the captive's wait ran on the rescuer, it would never
// end and the captive would stand there for good.
TEST_F(ContactsTest, ACaptiveStillSetsOffWhenItsRescuerDiesDuringTheWait) {
  auto& level = w.Load("EscapeTests/Captive");
  auto& rescuer = w.Prisoner(level, "P1");
  auto& captive = w.Prisoner(level, "C1");
  for (int i = 0; i < 200 && captive.IsCaptive(); ++i) w.Frames(1);
  ASSERT_FALSE(captive.IsCaptive());
  rescuer.Die();
  // Longer than the 0.7 s wait, so the captive must be running by now.
  w.Run(0.8);
  EXPECT_TRUE(captive.isAllowRun) << "the wait is the captive's own";
  EXPECT_FALSE(w.manager->levelEnded()) << "the rescued one is still in play";
  // Fatal, so that the entry at index 0 is read only if it exists.
  ASSERT_EQ(w.manager->characters.size(), 1u);
  EXPECT_EQ(w.manager->characters[0].Get(), &captive.transform());
}

// The only prisoner dies, which also ends the level. The whole list of analytics names is
// compared, so a loss reported twice would fail too.
TEST_F(ContactsTest, SpikesKillOnContact) {
  auto& level = w.Load("EscapeTests/Spikes");
  auto* p = &w.Prisoner(level, "P1");
  engine::Ref<PrisonMovement> ref(p);
  w.Run(2.0);
  EXPECT_FALSE(ref) << "the prisoner is gone";
  EXPECT_TRUE(w.manager->levelEnded());
  EXPECT_EQ(w.analytics->Names(), std::vector<std::string>{"lv_lose_7"});
}

// Both conditions have to hold. From the killing pair of -0.6 and 0.6, the second case slows the
// stone to -0.4 and the third lowers it to 0.4, and either change alone saves the prisoner. The
// limits thus lie between 0.4 and 0.6 for the speed and for the height.
TEST_F(ContactsTest, AStoneKillsOnlyFallingFastFromAbove) {
  struct Case {
    float velocityY;
    float above;
    bool kills;
  };
  for (auto c : {Case{-0.6f, 0.6f, true}, Case{-0.4f, 0.6f, false}, Case{-0.6f, 0.4f, false},
                 Case{-3.0f, 1.2f, true}}) {
    EscapeWorld fresh;
    auto& level = fresh.Load("EscapeTests/Run");
    auto& p = fresh.Prisoner(level, "P1");
    fresh.Frames(1);
    auto& stone = fresh.world->CreateGameObject("Stone");
    stone.SetTag("Stone");
    stone.transform().SetPosition(p.transform().position() + engine::Vec2{0, c.above});
    auto& collider = stone.AddComponent<engine::BoxCollider2D>();
    // Built by hand with just the collider and the relative velocity, and passed straight to the
    // handler. That gives exact numbers, which a simulated fall could not promise.
    engine::Collision2D hit;
    hit.collider = &collider;
    hit.relativeVelocity = {0, c.velocityY};
    p.OnCollisionEnter2D(hit);
    // Read before another frame runs, while the prisoner object is still there to ask.
    EXPECT_EQ(p.dead(), c.kills) << c.velocityY << " from " << c.above;
  }
  // And a real one dropped on a standing prisoner's head.
  EscapeWorld real;
  // The cases above assume that a falling stone has a negative vertical velocity. Here the physics
  // supplies the value, so a change of sign on that side would show up.
  auto& level = real.Load("EscapeTests/Stone");
  engine::Ref<PrisonMovement> standing(&real.Prisoner(level, "P1"));
  real.Run(1.5);
  EXPECT_FALSE(standing);
}

TEST_F(ContactsTest, LavaKillsUnlessStoneAndGasUnlessMasked) {
  struct Case {
    const char* tag;
    bool stoneOrMask;
    bool dies;
  };
  for (auto c : {Case{"Larva", false, true}, Case{"Larva", true, false}, Case{"Gas", false, true},
                 Case{"Gas", true, false}}) {
    EscapeWorld fresh;
    auto& level = fresh.Load("EscapeTests/Run");
    auto& p = fresh.Prisoner(level, "P1");
    // Keeps the prisoner in place, so it does not run out of the hazard put on top of it.
    p.directionInput = 0;
    fresh.Frames(1);
    auto& hazard = fresh.world->CreateGameObject(c.tag);
    hazard.SetTag(c.tag);
    hazard.SetLayer(fresh.world->layers().NameToLayer("Trigger"));
    hazard.transform().SetPosition(p.transform().position());
    // The same flag has two meanings: for lava it turns the hazard to stone, for gas it gives the
    // prisoner a mask. Either is set before the collider is added, so the first contact already
    // finds it.
    if (std::string(c.tag) == "Larva")
      hazard.AddComponent<game::escape::LarvaUnit>().isStone = c.stoneOrMask;
    if (std::string(c.tag) == "Gas" && c.stoneOrMask) p.CollectGasMask();
    auto& box = hazard.AddComponent<engine::BoxCollider2D>();
    box.size = {1, 1};
    box.isTrigger = true;
    box.Refresh();
    engine::Ref<PrisonMovement> ref(&p);
    fresh.Run(0.2);
    EXPECT_EQ(!ref, c.dies) << c.tag << (c.stoneOrMask ? " turned to stone / masked" : "");
  }
}

// Puts both prisoners into each pose, emits the diamond event once and compares clips. Poses with
// a diamond clip must switch to it, the others must go on as they were, and haveDiamond must be
// set either way.
TEST_F(ContactsTest, ADiamondGivesEveryPrisonerItsTwinButNotToPosesWithoutOne) {
  struct Case {
    eTypeMovement state;
    const char* clip;  // after the diamond; nullptr: the pose carries on unchanged
  };
  const std::vector<Case> cases = {
      {eTypeMovement::Grounded, "Mode_Escape/diamond_idle"},
      {eTypeMovement::Run, "Mode_Escape/diamond_run"},
      {eTypeMovement::Swim, "Mode_Escape/diamond_swim"},
      {eTypeMovement::SwimIdle, "Mode_Escape/diamond_swim2"},
      {eTypeMovement::Falling, "Mode_Escape/diamond_falling"},
      {eTypeMovement::Climb, "Mode_Escape/diamond_climb"},
      {eTypeMovement::ClimbCar, "Mode_Escape/diamond_car3"},
      {eTypeMovement::TeleIn, "Mode_Escape/diamond_tele_in"},
      {eTypeMovement::Jump, "Mode_Escape/diamond_jump_in"},
      {eTypeMovement::Carry, nullptr},
      {eTypeMovement::Rescue, nullptr},
      {eTypeMovement::TeleOut, nullptr},
      {eTypeMovement::Sliding, nullptr},
  };
  auto& level = w.Load("EscapeTests/TwoToCar");
  auto& a = w.Prisoner(level, "P1");
  auto& b = w.Prisoner(level, "P2");
  // Standing still keeps their own movement from putting them into another state between the steps
  // of a case.
  a.directionInput = b.directionInput = 0;
  w.Frames(1);
  auto clip = [](PrisonMovement& p) {
    auto* entry = p.characterAnimator()->skeletonAnimation()->GetCurrent(0);
    return entry ? entry->animationName : std::string();
  };
  for (const auto& c : cases) {
    for (PrisonMovement* p : {&a, &b}) {
      // The case before left the diamond on, so it is taken away first. Passing through Flying
      // makes the next call a real change of state, whichever pose came before.
      p->haveDiamond = false;
      p->characterAnimator()->ChangeState(eTypeMovement::Flying, false);
      p->characterAnimator()->ChangeState(c.state, false);
    }
    // One clip stands for both, as a and b have just been put through the same states.
    std::string before = clip(a);
    w.world->Get<engine::EventBus>()->Emit("DiamondCollected");
    for (PrisonMovement* p : {&a, &b}) {
      EXPECT_TRUE(p->haveDiamond);
      EXPECT_EQ(clip(*p), c.clip ? std::string(c.clip) : before) << static_cast<int>(c.state);
    }
  }
  // The level's flying variant keeps its number with the diamond.
  w.manager->typeFly = 2;
  a.characterAnimator()->ChangeState(eTypeMovement::Grounded, true);
  a.characterAnimator()->ChangeState(eTypeMovement::Flying, true);
  EXPECT_EQ(clip(a), "Mode_Escape/diamond_air3");
  EXPECT_TRUE(a.title->gameObject().activeSelf()) << "the banner shows";
}

// Plays the whole path to a win. After 4 s both are in the car, the list is empty and the level
// counts as ended; the 3.5 s that follow leave time for the win to be reported.
TEST_F(ContactsTest, TwoPrisonersBoardTheCarAndTheLevelIsWon) {
  auto& level = w.Load("EscapeTests/TwoToCar");
  auto& p1 = w.Prisoner(level, "P1");
  auto& p2 = w.Prisoner(level, "P2");
  w.Run(4.0);
  EXPECT_TRUE(p1.boarding());
  EXPECT_TRUE(p2.boarding());
  EXPECT_TRUE(w.manager->characters.empty());
  EXPECT_TRUE(w.manager->levelEnded());
  // The boarded prisoner is switched off, not destroyed, so the reference can still be used.
  EXPECT_FALSE(p1.gameObject().activeSelf()) << "gone into the car after 1 s";
  EXPECT_EQ(w.Sounds("MaleClimbCar"), 2) << "each boards with its own call";
  w.Run(3.5);
  // The event carries 7, the level just played, while the saved level has already moved on to 8.
  EXPECT_EQ(w.analytics->Names(), std::vector<std::string>{"lv_com_7"});
  EXPECT_EQ(game::UserConfig::Instance().LevelPlay(), 8);
}

// Plays StepCeiling in a new world and again in one that has already run a level with a narrower
// prisoner. Anything the first level leaves in shared state would change where the prisoner ends
// up or how often it waited.
TEST_F(ContactsTest, ALevelPlaysTheSameFreshAndAfterAnotherLevel) {
  // A level whose prisoner is narrower leaves its width in the shared probe sizes.
  auto play = [](EscapeWorld& world, const std::string& level) {
    auto& controller = world.Load(level);
    auto& p = world.Prisoner(controller, "P1");
    world.Run(2.0);
    // Position and wait count are copied out before the level is destroyed, since both belong to
    // the prisoner.
    engine::Vec2 at = p.transform().position();
    int waits = p.waitsStarted();
    controller.gameObject().Destroy();
    world.Frames(1);
    return std::pair{at, waits};
  };
  EscapeWorld fresh;
  auto alone = play(fresh, "EscapeTests/StepCeiling");
  EscapeWorld reused;
  auto& first = reused.Load("EscapeTests/Run");
  // Narrows the capsule to 0.4 before the first frame; the half second below gives the prisoner
  // time to use that width.
  first.transform().Find("P1")->gameObject().GetComponent<engine::CapsuleCollider2D>()->SetSize(
      {0.4f, 1.8f});
  reused.Run(0.5);
  first.gameObject().Destroy();
  reused.Frames(1);
  auto after = play(reused, "EscapeTests/StepCeiling");
  // Positions may differ by rounding, but the number of waits must match exactly.
  EXPECT_NEAR(after.first.x, alone.first.x, 1e-4);
  EXPECT_NEAR(after.first.y, alone.first.y, 1e-4);
  EXPECT_EQ(after.second, alone.second);
}
