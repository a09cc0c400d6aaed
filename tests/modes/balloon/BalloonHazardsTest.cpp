// The hazards of the balloon levels against the rig waiting at a checkpoint: fliers and bats,
// shooters and their bullets, bombs, load balloons, the laser kit's emitters and spiked
// bumpers. The fire arrow has its own tests.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "engine/kit/BeamLaser.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "modes/balloon/AutoLaser.h"
#include "modes/balloon/BallonBoom.h"
#include "modes/balloon/BatEnemy.h"
#include "modes/balloon/Boom.h"
#include "modes/balloon/Bullet.h"
#include "modes/balloon/EnemyFly.h"
#include "modes/balloon/EnemyShoot.h"
#include "modes/balloon/Exlosive.h"
#include "modes/balloon/SimpleBalloon.h"

using namespace balloon_test;

namespace {

// The hazard is created at a world point outside the placed level, so w.Find does not reach it.
// Tests that expect it to be destroyed hold it in an engine::Ref, which then tests false; a plain
// pointer would dangle.
engine::GameObject* Hazard(BalloonWorld& w, const std::string& name, Vec2 at) {
  return w.world->Instantiate("Brevik/Hazards/" + name, at);
}

}  // namespace

TEST(BalloonHazardsTest, FlierWaitsForTheBalloonFliesAtItAndTurnsAtWalls) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  Vec2 b = w.balloon().transform().position();
  engine::GameObject* flier = Hazard(w, "Flier", b + Vec2{-2.5f, 2.2f});
  auto* fly = flier->GetComponent<EnemyFly>();
  w.Run(0.5);
  EXPECT_FALSE(fly->canMove) << "2.2 above the balloon: still waiting";
  flier->transform().SetPosition(b + Vec2{-2.5f, 0.4f});
  w.Run(0.2);
  EXPECT_TRUE(fly->canMove);
  EXPECT_NEAR(fly->rig->velocity().x, 2, 0.05f) << "left of the balloon: flies right";
  w.Run(2);
  EXPECT_TRUE(w.balloon().isDie) << "it reached the balloon";

  BalloonWorld w2;
  w2.WaitAtCheckpoint();
  b = w2.balloon().transform().position();
  // A height of 1 is still low enough to wake it. The post's centre is 1.3 away, at most 0.65 s at
  // speed 2, so after 1 s it has already turned and its velocity is positive.
  engine::GameObject* right = Hazard(w2, "Flier", b + Vec2{2.5f, 1});
  w2.Block(b + Vec2{1.2f, 1}, {0.2f, 1.5f});  // a post between them
  w2.Run(1);
  EXPECT_NEAR(right->GetComponent<EnemyFly>()->rig->velocity().x, 2, 0.05f)
      << "from the right it flew left, bumped the post and turned";
  EXPECT_FALSE(w2.balloon().isDie);
}

TEST(BalloonHazardsTest, ABombTakesAFlierOutASecondLaterAndABatAtOnce) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  Vec2 b = w.balloon().transform().position();
  // Refs, because both objects are destroyed while the test still asks about them.
  engine::Ref<engine::GameObject> flier = Hazard(w, "Flier", b + Vec2{-2.5f, 1});
  engine::Ref<engine::GameObject> bat = Hazard(w, "Bat", b + Vec2{2.5f, 3});
  // The bat hovers where it is (it has no parent: its area is in world points).
  bat->GetComponent<BatEnemy>()->minXY = bat->GetComponent<BatEnemy>()->maxXY = b + Vec2{2.5f, 3};
  // This block has the bomb tag but no Boom component, so what is tested is the flier's reaction
  // to the tag, not a blast. It is 0.9 from the flier, less than half a second at speed 2.
  w.Block(b + Vec2{-1.6f, 1}, {0.3f, 0.3f}, "bomb", "Hazard");
  // A bat is moved, not pushed: only a falling bomb (a free body) meets it.
  auto& falling = w.Block(b + Vec2{2.5f, 3.6f}, {0.3f, 0.3f}, "bomb", "Hazard");
  falling.AddComponent<engine::Rigidbody2D>();
  // The flier bumps by about 0.45 s and has a second left, so it is alive at 0.6 s and gone by 1.6
  // s.
  w.Run(0.6);
  EXPECT_TRUE(flier) << "the flier bumped the bomb and lives on for a second";
  EXPECT_FALSE(bat) << "the bat is gone at once";
  w.Run(1);
  EXPECT_FALSE(flier);
}

// The first half calls PickTarget directly, without stepping time, and accepts points on the
// area's border. The second half shrinks the area to one point, which makes the bat's path
// predictable enough to time.
TEST(BalloonHazardsTest, BatTargetsStayInItsAreaAndALegTakesDistanceTimesSpeed) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  engine::GameObject* go = Hazard(w, "Bat", {0, 4});
  auto* bat = go->GetComponent<BatEnemy>();
  bat->minXY = {-1.5f, -0.5f};
  bat->maxXY = {2, 1};
  for (int i = 0; i < 200; ++i) {
    Vec2 t = bat->PickTarget();
    ASSERT_TRUE(t.x >= -1.5f && t.x <= 2 && t.y >= -0.5f && t.y <= 1) << t.x << "," << t.y;
  }
  // A bat whose area is one point: a 2-unit leg to the right at 0.5 s a unit.
  BalloonWorld w2;
  w2.WaitAtCheckpoint();
  engine::GameObject* fixed = Hazard(w2, "Bat", {0, 4});
  auto* leg = fixed->GetComponent<BatEnemy>();
  leg->minXY = leg->maxXY = {2, 4};
  // Asked before a frame has run, while the bat is still at (0, 4): 2 units at 0.5 s each make 1
  // s.
  EXPECT_NEAR(leg->LegSeconds({2, 4}), 1, 1e-4);
  w2.Run(0.5);
  EXPECT_NEAR(fixed->transform().position().x, 1, 0.1f) << "half way at half time";
  // Now 1.05 s in, just past the end of the leg. The area holds a single point, so the bat has
  // nowhere else to go and x stays at 2.
  w2.Run(0.55);
  EXPECT_NEAR(fixed->transform().position().x, 2, 1e-3);
}

TEST(BalloonHazardsTest, ABatTouchingTheBalloonPopsIt) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  Vec2 b = w.balloon().transform().position();
  engine::GameObject* go = Hazard(w, "Bat", b + Vec2{0, 2});
  auto* bat = go->GetComponent<BatEnemy>();
  // The leg is 2 units long, so at 0.5 s a unit the bat arrives after about 1 s, well inside the 2
  // s run.
  bat->minXY = bat->maxXY = b;  // straight down onto it (the bat has no parent: world points)
  w.Run(2);
  EXPECT_TRUE(w.balloon().isDie);
}

// The room is switched by writing the camera's idRoomCurrent, so no balloon has to fly there.
// Leaving the room ends the shooting for good: coming back does not start it again.
TEST(BalloonHazardsTest, ShooterFiresOnlyWhileItsRoomShowsAndLeavesAtTheMapsEdge) {
  BalloonWorld w;
  w.Place("BalloonTests/TwoRooms");
  auto* shooter = w.Find("Shooter")->GetComponent<EnemyShoot>();
  w.Run(3);
  EXPECT_EQ(shooter->shots(), 0) << "room 1 shows";
  w.camera->idRoomCurrent = 1;
  // A little slack so that the third shot is surely out. With 1.1 s between shots they fall near
  // 1.1, 2.2 and 3.3 s, while 3.35 s have passed and the fourth is not due until 4.4 s.
  w.Run(0.05);
  w.Run(3.3);
  EXPECT_EQ(shooter->shots(), 3) << "every 1 s + 0.1 s";
  EXPECT_EQ(w.Sounds("EnemyShoot"), 3);
  w.camera->idRoomCurrent = 2;
  w.Run(3);
  EXPECT_EQ(shooter->shots(), 3) << "the camera moved on";
  w.camera->idRoomCurrent = 1;
  w.Run(3);
  EXPECT_EQ(shooter->shots(), 3) << "for good";
  // The edge object is put right onto the shooter, which switches itself off rather than being
  // destroyed, so the pointer can still be read.
  Hazard(w, "MapRestrict", shooter->transform().position());
  w.Run(0.2);
  EXPECT_FALSE(shooter->gameObject().activeSelf());
}

TEST(BalloonHazardsTest, ShotsLeaveTheMuzzleAimedTheShootersWay) {
  struct Case {
    EnemyShootType type;
    float scaleX;
    float vx;
  };
  // The type gives the direction and a negative x scale flips it: Right with scale -1 shoots left,
  // at -30.
  const Case cases[] = {{EnemyShootType::Left, 1, -30},
                        {EnemyShootType::Right, 1, 30},
                        {EnemyShootType::Right, -1, -30}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scaleX) + " vx " + std::to_string(c.vx));
    BalloonWorld w;
    w.Place("BalloonTests/TwoRooms");
    auto* shooter = w.Find("Shooter")->GetComponent<EnemyShoot>();
    shooter->transform().SetLocalScale({c.scaleX, 1});
    shooter->enemyShootType = c.type;
    w.camera->idRoomCurrent = 1;
    // Just past the first shot at 1.1 s, so exactly one bullet exists.
    w.Run(1.15);
    ASSERT_EQ(shooter->shots(), 1);
    auto bullets = w.world->FindObjectsOfType<Bullet>();
    // Must be an ASSERT, because the lines below index the first bullet.
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_FLOAT_EQ(bullets[0]->xValue, c.vx);
    EXPECT_NEAR(bullets[0]->rig->velocity().x, c.vx, 0.01f);
    EXPECT_NEAR(bullets[0]->rig->velocity().y, 0, 1e-4) << "flies level";
  }
}

TEST(BalloonHazardsTest, BulletsPassEnemiesAndBulletsAndBurstOnWallsAndShieldBoxes) {
  struct Case {
    const char* tag;
    bool bursts;
  };
  const Case cases[] = {
      {"enemy", false}, {"bullet", false}, {"Untagged", true}, {"PaperBox", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    BalloonWorld w;
    w.WaitAtCheckpoint();
    Vec2 b = w.balloon().transform().position();
    // The bullet keeps the prefab's own xValue, which carries it left, over the 2 units to the
    // block. At 4 above the balloon it cannot hit that instead.
    engine::Ref<engine::GameObject> shot = Hazard(w, "Bullet", b + Vec2{3, 4});
    // The std::string makes this compare text; two const char pointers would compare addresses.
    w.Block(b + Vec2{1, 4}, {0.3f, 0.6f}, c.tag, c.tag == std::string("enemy") ? "Enemy" : "Wall");
    w.Run(0.12);
    // The Ref tests false once the bullet is destroyed, so !shot means it burst.
    EXPECT_EQ(!shot, c.bursts);
  }
}

TEST(BalloonHazardsTest, ABulletPopsTheBalloonUnlessItIsShielded) {
  for (bool shielded : {false, true}) {
    SCOPED_TRACE(shielded ? "shielded" : "bare");
    BalloonWorld w;
    w.WaitAtCheckpoint();
    // The flag is set directly, so no shield has to be picked up. Each case has its own world
    // because the bare balloon ends up dead.
    w.balloon().isShield = shielded;
    Hazard(w, "Bullet", w.balloon().transform().position() + Vec2{3, 0});
    w.Run(0.5);
    EXPECT_EQ(w.balloon().isDie, !shielded);
  }
}

TEST(BalloonHazardsTest, AContactBombIgnoresCheckpointsAndBurstsOnWalls) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  // Dropped through the checkpoint band onto a floor below it.
  engine::Ref<engine::GameObject> bomb = Hazard(w, "Bomb", {2.5f, 0});
  // Left as it is, the prefab hangs in the air; a dynamic body makes it fall.
  bomb->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
  w.Block({2.5f, -4.5f}, {2, 0.3f});
  w.Run(0.55);
  EXPECT_TRUE(bomb) << "fell through the checkpoint";
  w.Run(1);
  EXPECT_FALSE(bomb) << "burst on the floor";
  EXPECT_FALSE(w.balloon().isDie) << "far from the balloon";
}

// Shows that reach is measured to the edge of the balloon's collider, not to its centre. Each gap
// gets a fresh world, with an enemy and a laser that are in reach both times.
TEST(BalloonHazardsTest, ATimedBlastReachesEverythingWithinItsRadius) {
  // The balloon's collider edge 1.9 and 2.1 from a bomb of radius 2.
  for (float gap : {1.9f, 2.1f}) {
    SCOPED_TRACE(gap);
    BalloonWorld w;
    w.WaitAtCheckpoint();
    Vec2 b = w.balloon().transform().position() + Vec2{0, 0.05f};  // the collider's centre
    // 0.48 is the distance from the collider's centre to its edge. The centres are thus 2.38 and
    // 2.58 apart, both beyond the radius of 2, and only the edge at 1.9 lies within it.
    engine::GameObject* go = Hazard(w, "TimedBomb", b + Vec2{-(gap + 0.48f), 0});
    go->GetComponent<Boom>()->distanceToBomb = 2;
    // The flier is 1.2 below the bomb and the laser 1.2 above it, so both are within 2 whatever
    // the gap.
    engine::Ref<engine::GameObject> enemy = Hazard(w, "Flier", b + Vec2{-(gap + 0.48f), -1.2f});
    engine::Ref<engine::GameObject> laser =
        Hazard(w, "LaserEmitter", b + Vec2{-(gap + 0.48f), 1.2f});
    w.Frames(1);
    // Called directly after one frame, so the test does not depend on the fuse.
    go->GetComponent<Boom>()->Explosion();
    w.Frames(2);
    EXPECT_EQ(w.balloon().isDie, gap < 2);
    // The flier is switched off but still exists two frames later, which is why it can be asked
    // for activeSelf.
    EXPECT_FALSE(enemy->activeSelf()) << "an enemy within reach is removed";
    EXPECT_TRUE(laser) << "a laser goes dark first";
    EXPECT_FALSE(laser->activeSelf());
    w.Run(1.1);
    EXPECT_FALSE(laser) << "and is gone a second later";
    EXPECT_EQ(w.Sounds("Bomb"), 1);
  }
}

TEST(BalloonHazardsTest, TheFuseAnimationSetsTheTimedBombOff) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  engine::Ref<engine::GameObject> bomb =
      Hazard(w, "TimedBomb", w.balloon().transform().position() + Vec2{-1.5f, 0});
  // Explosion is not called here: the bomb must go off by itself between 2.5 and 3.5 s, with the
  // radius its prefab has.
  w.Run(2.5);
  EXPECT_TRUE(bomb);
  EXPECT_FALSE(w.balloon().isDie);
  w.Run(1);
  EXPECT_FALSE(bomb);
  EXPECT_TRUE(w.balloon().isDie);
}

// Checks the speed after each of 20 frames, not just at the end, so a single jump outside 4 to 8
// fails. The 1e-3 allows for float rounding.
TEST(BalloonHazardsTest, ALoadBalloonRisesSteadilyUntilABulletDropsItsCrate) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  engine::GameObject* load = Hazard(w, "LoadBalloon", {2.5f, -5});
  auto* balloon = load->transform().Find("Balloon")->gameObject().GetComponent<BallonBoom>();
  auto* crate = load->transform().Find("Crate")->gameObject().GetComponent<engine::Rigidbody2D>();
  for (int i = 0; i < 20; ++i) {
    w.Frames(1);
    float vy = balloon->rb2D->velocity().y;
    ASSERT_TRUE(vy >= 4 - 1e-3f && vy <= 8 + 1e-3f) << vy;
  }
  Vec2 at = balloon->transform().position();
  // The bullet aims ahead of the rising balloon: 1.5 units at speed 30 take 0.05 s, in which the
  // balloon climbs 0.2 to 0.4. The positive xValue turns the shot right and is set before the
  // bullet's first frame.
  Hazard(w, "Bullet", at + Vec2{-1.5f, 0.3f})->GetComponent<Bullet>()->xValue = 30;
  w.Run(0.3);
  EXPECT_TRUE(balloon->isExplode);
  // The popped balloon is only switched off, so its pointer stays usable. The crate has its own
  // body and needs time to pick up speed.
  EXPECT_FALSE(balloon->gameObject().activeSelf());
  EXPECT_EQ(w.Sounds("BalloonBoom"), 1);
  w.Run(0.8);
  EXPECT_LT(crate->velocity().y, -3) << "the crate falls";
}

TEST(BalloonHazardsTest, AFixedLaserPopsTheBalloonItsBeamReaches) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  Vec2 b = w.balloon().transform().position();
  // 0.05 up puts the emitter level with the centre of the balloon's collider.
  engine::GameObject* emitter = Hazard(w, "LaserEmitter", b + Vec2{-3, 0.05f});
  emitter->transform().SetRotation(-90);  // the beam points right, across the balloon
  w.Frames(3);
  EXPECT_TRUE(
      emitter->transform().Find("Beam")->gameObject().GetComponent<engine::BeamLaser>()->isOn());
  EXPECT_TRUE(w.balloon().isDie);
}

TEST(BalloonHazardsTest, ATimedLaserBlinksOffAndOnInItsRhythm) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  engine::GameObject* emitter = Hazard(w, "TimedLaser", {-3, 5});
  auto* timer = emitter->GetComponent<AutoLaser>();
  // time1 is the lit part and time2 the dark part of a 3 s cycle: on from 0 to 1, off from 1 to 3,
  // on from 3 to 4. The samples sit on both sides of these changes.
  timer->time1 = 1;
  timer->time2 = 2;
  auto* beam = emitter->transform().Find("Beam")->gameObject().GetComponent<engine::BeamLaser>();
  struct Sample {
    double at;
    bool on;
  };
  double now = 0;
  for (Sample s : {Sample{0.5, true}, Sample{1.5, false}, Sample{2.9, false}, Sample{3.1, true},
                   Sample{3.9, true}, Sample{4.1, false}}) {
    // Sample times count from the start, so only the difference is run: 1 s from 0.5 to 1.5.
    w.Run(s.at - now);
    now = s.at;
    EXPECT_EQ(beam->isOn(), s.on) << "at " << s.at << " s";
  }
}

TEST(BalloonHazardsTest, ABumperBurstsAtABalloonAndPopsOnlyALesserOne) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  Vec2 b = w.balloon().transform().position();
  // Placed 1.3 above the waiting balloon, near enough to be hit soon after the tap. The bumper
  // lasts 0.3 s after a bump and must still exist at the next check, so the distance and the 0.5 s
  // run belong together.
  engine::Ref<engine::GameObject> bumper = Hazard(w, "Bumper", b + Vec2{0, 1.3f});
  w.Tap(b);  // released, the balloon rises into the bumper
  w.Run(0.5);
  ASSERT_TRUE(bumper);
  EXPECT_TRUE(bumper->GetComponent<Exlosive>()->isExplode);
  w.Run(0.35);
  EXPECT_FALSE(bumper) << "gone 0.3 s after the bump";
  EXPECT_FALSE(w.balloon().isDie) << "the character's balloon has no reaction to it";

  BalloonWorld w2;
  w2.WaitAtCheckpoint();
  // Placed 1.1 above the lesser balloon and off to the side, away from the character's balloon.
  engine::Ref<engine::GameObject> second = Hazard(w2, "Bumper", {2.5f, 3});
  engine::GameObject* lesser =
      w2.world->Instantiate("Brevik/Parts/LesserBalloon", Vec2{2.5f, 1.9f});
  engine::Ref<engine::GameObject> lesserRef = lesser;
  // A lesser balloon that bumps (a solid one, drifting up into the bumper).
  lesser->GetComponent<engine::CircleCollider2D>()->SetTrigger(false);
  auto& rb = lesser->AddComponent<engine::Rigidbody2D>();
  // Without gravity the balloon keeps its upward speed of 2 and moves half a unit in the 0.25 s
  // run.
  rb.SetGravityScale(0);
  rb.SetVelocity({0, 2});
  w2.Run(0.25);
  // Guards the plain pointer used below: the balloon must still exist before its component is
  // read.
  ASSERT_TRUE(lesserRef);
  EXPECT_TRUE(lesser->GetComponent<SimpleBalloon>()->isExplode) << "told to explode";
  w2.Run(0.5);
  EXPECT_FALSE(lesserRef) << "popped and gone";
  EXPECT_FALSE(second);
}

TEST(BalloonHazardsTest, ALoadBalloonRisingIntoAHangingBombPopsAndSetsItOff) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  engine::GameObject* load = Hazard(w, "LoadBalloon", {2.5f, -4.4f});
  auto* balloon = load->transform().Find("Balloon")->gameObject().GetComponent<BallonBoom>();
  // This bomb keeps its default body and hangs still. The load balloon starts 5.6 below and rises
  // at 4 to 8, so it gets there in 0.7 to 1.4 s.
  engine::Ref<engine::GameObject> bomb = Hazard(w, "Bomb", {2.5f, 1.2f});
  w.Run(2);
  EXPECT_TRUE(balloon->isExplode);
  EXPECT_FALSE(bomb) << "the bomb went off at the touch";
  EXPECT_FALSE(w.balloon().isDie);
}

TEST(BalloonHazardsTest, AGunmanUnderHisOwnBalloonStopsFiringWhenItPopsAndDrops) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  engine::GameObject* gunman = Hazard(w, "BalloonShooter", {2.5f, -1});
  engine::GameObject& balloon = gunman->transform().Find("Balloon")->gameObject();
  auto* shooter = balloon.GetComponent<EnemyShoot>();
  auto* rider = gunman->transform().Find("Rider")->gameObject().GetComponent<engine::Rigidbody2D>();
  // At 1.3 s between shots they fall near 1.3 and 2.6 s, and the third is not due until 3.9 s. The
  // balloon has to pop before that, and the next 0.8 s end at 3.5 s.
  w.Run(2.7);
  ASSERT_EQ(shooter->shots(), 2) << "every 1.2 s + 0.1 s while its room shows";
  // Spikes just over his balloon, which rises into them.
  w.world->Instantiate("Brevik/Parts/Spikes", balloon.transform().position() + Vec2{0, 0.9f});
  w.Run(0.8);
  EXPECT_FALSE(balloon.activeSelf()) << "popped on the spikes";
  // Read after the pop, so the drop checked below counts only the fall from here on.
  float fellFrom = rider->position().y;
  // Runs on to about 6.1 s, past 3.9 and 5.2 s, when a live gunman would have fired twice more.
  w.Run(2.6);
  EXPECT_EQ(shooter->shots(), 2) << "a popped gunman holds fire";
  EXPECT_LT(rider->position().y, fellFrom - 2) << "he drops";
  EXPECT_FALSE(w.balloon().isDie) << "his pop is not the player's";
}

TEST(BalloonHazardsTest, BulletPuffsGoBackToThePoolAndPlayAgain) {
  // A shooter leaves a puff per shot (here on the plank across its line of fire): finished puffs
  // must not pile up in the level, and one taken from the pool must burst again.
  BalloonWorld w;
  // A level from the shipped content, not one of the test fixtures.
  w.Place("Brevik/Level/Level_107");
  auto* shooter = w.Find("Shooter")->GetComponent<EnemyShoot>();
  int puffs = 0, bursting = 0, sawBursting = 0;
  for (int i = 0; i < 60; ++i) {
    w.Run(0.1);
    // Counted afresh every 0.1 s over 6 s, so the limit holds throughout the run and not only at
    // its end.
    puffs = bursting = 0;
    for (const auto& go : w.world->objects())
      if (go->name() == "BulletPuff" && !go->IsDestroying()) {
        ++puffs;
        auto* particles = go->GetComponent<engine::ParticleSystem>();
        // A puff resting in the pool counts towards puffs but not here: it has to be active with
        // live particles.
        if (go->activeSelf() && particles && particles->IsAlive()) ++bursting;
      }
    ASSERT_LE(puffs, 3) << "after " << shooter->shots() << " shots";
    // At most 3 puffs exist at a time, so a burst seen after more than 6 shots comes from a reused
    // one. Earlier bursts could be first uses and prove nothing.
    if (shooter->shots() > 6) sawBursting = std::max(sawBursting, bursting);
  }
  // Makes sure the limit was tested over enough shots: with 12 or more, a puff left behind by each
  // would have broken it.
  EXPECT_GE(shooter->shots(), 12);
  EXPECT_GE(sawBursting, 1) << "reused puffs burst again";
}
