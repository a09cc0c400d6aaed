// The hero: walking and falling, the walk and idle animations, the start trigger, the
// coin-bag celebration, the win release, every death cause and fighting when armed.
#include <cmath>

#include <gtest/gtest.h>

#include "PinPullFixture.h"
#include "modes/pinpull/ChestState.h"
#include "modes/pinpull/TriggerPlayerMove.h"

using namespace game::pinpull;
using engine::Vec2;

namespace {

// Steps a hero on a flat floor and checks his motion, the animations played on his scripted
// skeleton, and how winning, losing and dying change him. Tests that use the fixture's hero must
// call Build first, because the pointers are null until then. Build loads the level but does not
// start play; the hero already walks at that point, and tests that need play start it themselves.
// The celebration and death tables build a new world for each row, since a finished celebration or
// a death cannot be taken back.
struct HeroTest : ::testing::Test {
  PinPullWorld w;
  LevelPinPullController* ctrl = nullptr;
  CharacterPinPullBase* hero = nullptr;
  ScriptedSkeleton* skel = nullptr;

  // A floor from x = -20 to `floorEnd` with its top at y = 0, and the hero on it at x = 0.
  void Build(float floorEnd = 20, float heroX = 0) {
    ctrl = &w.MakeLevel(0, 0, LevelPinPullType::Coin);
    // The left end stays at -20: floorEnd = 20 gives width 40 centred on 0, floorEnd = 1 gives
    // width 21 centred on -9.5.
    float width = floorEnd + 20;
    w.Box("Floor", {floorEnd - width / 2, -0.5f}, {width, 1}, "Ground");
    hero = &w.Character<CharacterPinPullBase>("Characters/Hero", {heroX, 0}, &skel);
    ctrl->charBase = hero;
    w.Load(*ctrl);
    w.Run(0.2);
  }
  float vx() const { return hero->myBody->velocity().x; }
  float vy() const { return hero->myBody->velocity().y; }
};

}  // namespace

TEST_F(HeroTest, WalksAtMoveSpeedOnFlatGround) {
  Build();
  w.Run(0.5);  // settle onto the floor
  float x0 = hero->transform().position().x;
  w.Run(2.0);
  EXPECT_NEAR(vx(), 1.5f, 1e-3f);
  // Two seconds at 1.5 units per second make 3 units.
  EXPECT_NEAR(hero->transform().position().x - x0, 3.0f, 0.05f);
  EXPECT_NEAR(hero->transform().position().y, 0.0f, 0.02f) << "stays on the floor";
  EXPECT_TRUE(hero->IsRunning());
  EXPECT_EQ(skel->currentName(), "Mode_Pull/run");
}

TEST_F(HeroTest, KeepsHisFallingSpeedWalkingOffALedge) {
  Build(1.0f);
  // With the 0.2 s from Build he has 1.4 s, enough for about 2 units of walking, so he is past the
  // edge and falling.
  w.Run(1.2);  // walks off the ledge at x = 1
  ASSERT_LT(hero->transform().position().y, -0.05f);
  float vy0 = vy();
  w.Run(0.2);
  EXPECT_NEAR(vx(), 1.5f, 1e-3f) << "still walks while falling";
  // 0.2 s of gravity adds about 1.96 units per second, and the limit of 1.5 leaves room for step
  // rounding. A walk that reset the vertical speed each frame would fail here.
  EXPECT_LT(vy(), vy0 - 1.5f) << "gravity keeps pulling (about 9.8 units/s^2)";
  EXPECT_TRUE(hero->isFalling);
}

TEST_F(HeroTest, FacingMirrorsTheSkeletonAndTheWalk) {
  Build();
  hero->ChangeDirectionMove(true);
  EXPECT_EQ(hero->directionMove, -1);
  // Facing left negates the x scale and keeps its size of 0.17, which mirrors the drawing.
  EXPECT_FLOAT_EQ(hero->mainSkeletonObject->transform().localScale().x, -0.17f);
  w.Run(0.5);
  EXPECT_NEAR(vx(), -1.5f, 1e-3f);
  hero->ChangeDirectionMove(false);
  EXPECT_FLOAT_EQ(hero->mainSkeletonObject->transform().localScale().x, 0.17f);
}

TEST_F(HeroTest, StartTriggerStopsTheWalkingHeroAndReturnsTheCamera) {
  Build(20, -3);
  w.Run(0.3);
  ASSERT_TRUE(hero->IsRunning());
  auto& trig = w.Box("Start", {-1.8f, 0.6f}, {0.3f, 1.2f}, "Trigger", "Untagged", true);
  trig.AddComponent<TriggerPlayerMove>().moveType = MoveType::StartGame;
  // The trigger's near edge is at -1.95, around a unit ahead of him, so he reaches it within this
  // second.
  w.Run(1.0);
  EXPECT_FALSE(hero->CanMove());
  EXPECT_FALSE(trig.activeSelf()) << "the trigger hides itself";
  EXPECT_TRUE(w.game->IsIntro) << "play waits for the camera";
  w.Run(6.0);  // the camera glides back at 1 unit per second
  EXPECT_TRUE(w.game->IsPlaying);
  EXPECT_FALSE(w.game->IsIntro);
  // Compared exactly: the camera has to end on its home position, not merely close to it.
  EXPECT_EQ(w.camera->transform().position(), (Vec2{0, 0}));
}

TEST_F(HeroTest, IdleDrawsOnlyTheThreeIdlesOrTheCarriedPose) {
  Build();
  hero->StopMove(false);
  std::set<std::string> seen;
  // If the three idles are equally likely, the chance that 60 draws miss one of them is below one
  // in a billion.
  for (int i = 0; i < 60; ++i) {
    hero->Idle();
    seen.insert(skel->currentName());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Mode_Pull/idle", "Mode_Pull/idle2", "Mode_Pull/idle3"}));
  hero->itemType = ItemPinPullType::Weapon;
  hero->Idle();
  EXPECT_EQ(skel->currentName(), "Mode_Pull/weapon_idle");
  // The item type is still Weapon, so this shows that the carried coin takes precedence over the
  // weapon pose.
  hero->haveCoin = true;
  hero->Idle();
  EXPECT_EQ(skel->currentName(), "Mode_Pull/idle_coin");
}

TEST_F(HeroTest, CoinBagCelebrationEndsWithTheGoalOrTheChestReward) {
  for (bool chest : {false, true}) {
    SCOPED_TRACE(chest);
    PinPullWorld fresh;
    w.rec = {};
    auto& level = fresh.MakeLevel(0, 0, LevelPinPullType::Coin);
    fresh.Box("Floor", {0, -0.5f}, {40, 1}, "Ground");
    ScriptedSkeleton* s = nullptr;
    auto& h = fresh.Character<CharacterPinPullBase>("Characters/Hero", {0, 0}, &s);
    level.charBase = &h;
    fresh.Load(level);
    fresh.Run(0.2);
    fresh.StartPlay();
    h.CollectCoin();
    EXPECT_FALSE(h.canCollect) << "nothing before the bag was touched";
    h.doneMission = true;
    // ChestState is a singleton that outlives the worlds, so each row has to set it.
    ChestState::Instance().justOpen = chest;
    h.CollectCoin();
    // The repeated call must not start a second celebration; the exact counts of haptics and chest
    // rewards below would show it.
    h.CollectCoin();
    EXPECT_FALSE(h.CanMove());
    // The celebration runs in stages: magnet and text are on by 0.4 s, the goal is reached by 1.6
    // s, and the Coin goal has released him by 2.2 s.
    fresh.Run(0.4);
    EXPECT_TRUE(h.magnet->activeSelf());
    EXPECT_TRUE(h.textWin->gameObject().activeSelf());
    EXPECT_NE(s->currentName().find("Mode_Pull/coin"), std::string::npos);
    EXPECT_FALSE(h.haveCoin) << "the goal waits for the coin animation";
    fresh.Run(1.2);
    EXPECT_TRUE(h.haveCoin);
    EXPECT_TRUE(h.autoCollectCoin);
    EXPECT_TRUE(h.getCoinRange->activeSelf());
    EXPECT_EQ(fresh.rec.chestShown, chest ? 1 : 0);
    // The flag is used up by the celebration, so one opened chest gives one reward.
    EXPECT_FALSE(ChestState::Instance().justOpen);
    fresh.Run(0.6);
    // With a chest the reward is shown and he stays stopped; without one he may walk on.
    EXPECT_EQ(h.CanMove(), !chest) << "the Coin goal releases him toward the exit";
    auto& sounds = fresh.rec.sounds;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "CollectCoinBag"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "TakeCoinBag"), sounds.end());
    EXPECT_EQ(std::count(fresh.rec.haptics.begin(), fresh.rec.haptics.end(), 5), 7);
  }
}

TEST_F(HeroTest, EveryDeathCauseHasItsSoundAnimationAndEffect) {
  struct Case {
    TypeCharacterPinPullDie cause;
    const char* sound;
    const char* anim;
    bool looped;
  };
  using T = TypeCharacterPinPullDie;
  // Five causes share the "PlayerDie" sound, so the animation has to tell them apart. Elec and Bit
  // loop, the others play once.
  const Case cases[] = {
      {T::Normal, "PlayerDie", "die_enemy", false},
      {T::Larva, "PlayerDieBurn", "die_magma", false},
      {T::Axit, "PlayerDiePoison", "die_poison", false},
      {T::Elec, "PlayerDie", "die_electric", true},
      {T::Laser, "PlayerDie", "die_laser", false},
      {T::Bomb, "BeforeExplode", "die_bomb1", false},
      {T::Dynamite, "PlayerDie", "die_bomb2", false},
      {T::Bit, "PlayerDie", "die_bit", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anim);
    PinPullWorld fresh;
    auto& level = fresh.MakeLevel(0, 0, LevelPinPullType::Coin);
    fresh.Box("Floor", {0, -0.5f}, {40, 1}, "Ground");
    ScriptedSkeleton* s = nullptr;
    auto& h = fresh.Character<CharacterPinPullBase>("Characters/Hero", {0, 0}, &s);
    level.charBase = &h;
    fresh.Load(level);
    fresh.Run(0.2);
    fresh.StartPlay();
    // The cause must be set before the death, which picks the sound, animation and effects from
    // it.
    h.SetTypeDie(c.cause);
    h.PlayerDie();
    h.Dead();  // a second death does nothing
    EXPECT_TRUE(h.IsDead());
    EXPECT_FALSE(h.CanAim());
    EXPECT_TRUE(fresh.game->IsLose);
    // Comparing the whole list also proves that the second death added no sound.
    EXPECT_EQ(fresh.rec.sounds, std::vector<std::string>{c.sound});
    EXPECT_EQ(s->played.back(), std::string("Mode_Pull/") + c.anim);
    EXPECT_EQ(s->current->loop, c.looped);
    EXPECT_FALSE(h.myCollider->enabled());
    EXPECT_EQ(h.groundCollider->gameObject().layer(), 26) << "the DeadFeet layer";
    EXPECT_TRUE(h.fakeGroundCollider->activeSelf());
    EXPECT_EQ(h.roundElec->activeSelf(), c.cause == T::Elec);
    EXPECT_EQ(fresh.rec.haptics, (std::vector<int>{20, 10}));
    if (c.cause == T::Larva) {
      EXPECT_TRUE(h.dieMagmaSkeleton->activeSelf());
      fresh.Run(1.2);
      EXPECT_FALSE(h.dieMagmaSkeleton->activeSelf()) << "the overlay goes with the animation";
    }
  }
}

TEST_F(HeroTest, WinWaitsTimeWaitWinForTheCoinAndReleasesAtOnceForTheTreasure) {
  Build();
  w.StartPlay();
  hero->StopMove(true);
  hero->typeCollisionWin = TypeCollisionWin::Treasue;
  // The treasure case releases him within the call itself, so no frame is run before the check.
  hero->Win();
  EXPECT_TRUE(hero->CanMove());
  // The first Win released him, so he is stopped again before the timed case.
  hero->StopMove(true);
  hero->typeCollisionWin = TypeCollisionWin::Coin;
  hero->timeWaitWin = 1.0f;
  hero->Win();
  // The release has to fall between 0.9 and 1.1 s, around the timeWaitWin of 1 s.
  w.Run(0.9);
  EXPECT_FALSE(hero->CanMove());
  w.Run(0.2);
  EXPECT_TRUE(hero->CanMove());
}

TEST_F(HeroTest, LoseFreezesHimInHisLosingPoseWithoutDying) {
  Build();
  hero->Lose();
  EXPECT_FALSE(hero->CanAim());
  EXPECT_FALSE(hero->IsDead());
  // This is the same animation as for a Normal death, so IsDead is what tells losing and dying
  // apart.
  EXPECT_EQ(skel->currentName(), "Mode_Pull/die_enemy");
  // Once he has lost, a later death call is ignored, so the order of Lose and Dead decides which
  // state he ends in.
  hero->Dead();
  EXPECT_FALSE(hero->IsDead()) << "no death after his own Lose";
}
