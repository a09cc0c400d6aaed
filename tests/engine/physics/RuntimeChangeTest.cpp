// Changes made at run time: a trigger turned solid, materials, body types and constraints,
// transforms moved by game code, constant forces.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ConstantForce2D.h"

using namespace engine;
using namespace physicstest;

TEST(RuntimeChanges, ATriggerTurnedSolidStopsFallingObjects) {
  PhysicsTestWorld t;
  GameObject& floor = t.StaticBox("Floor", {0, 0}, {4, 1});
  auto* fc = floor.GetComponent<BoxCollider2D>();
  fc->SetTrigger(true);
  GameObject& first = t.DynamicCircle("First", {0, 2}, 0.25f);
  t.Steps(75);
  EXPECT_LT(first.transform().position().y, -1.0f);  // fell through the trigger

  fc->SetTrigger(false);
  GameObject& second = t.DynamicCircle("Second", {0, 2}, 0.25f);
  t.Steps(75);
  EXPECT_NEAR(second.transform().position().y, 0.75f, 0.02f);  // rests on it
}

TEST(RuntimeChanges, AFallingLiquidParticleTurnedSolidHoldsWhatFallsOnIt) {
  // A liquid particle resting on the floor, solid below and a trigger around it; once its
  // trigger turns solid, a ball dropped on it stops on top of it.
  PhysicsTestWorld t;
  t.StaticBox("Floor", {0, 0}, {4, 1});
  GameObject& drop = t.DynamicCircle("Drop", {0, 0.75f}, 0.25f);
  auto* shell = &drop.AddComponent<CircleCollider2D>();
  shell->radius = 0.5f;
  shell->isTrigger = true;
  shell->liquidParticle = true;
  shell->Refresh();
  std::vector<std::string> journal;
  t.Listen(drop, journal);
  shell->SetTrigger(false);
  t.Steps(40);
  GameObject& ball = t.DynamicCircle("Ball", {0, 3}, 0.2f);
  t.Steps(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f + 0.5f + 0.5f + 0.2f, 0.05f);
}

TEST(RuntimeChanges, GameCodeMovingATransformTeleportsTheBody) {
  PhysicsTestWorld t;
  GameObject& ball = t.DynamicCircle("Ball", {0, 0}, 0.25f);
  auto* rb = ball.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  ball.transform().SetPosition({5, 5});
  ball.transform().SetRotation(45);
  t.Steps(1);
  EXPECT_NEAR(rb->position().x, 5, 1e-4f);
  EXPECT_NEAR(rb->position().y, 5, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 45, 1e-3f);
  EXPECT_EQ(t.physics().OverlapPoint({5, 5}), ball.GetComponent<CircleCollider2D>());
}

TEST(RuntimeChanges, FreezingRightAfterAMoveHoldsTheBodyWhereItWasMovedTo) {
  // An object placed and frozen in the same frame (a balloon rig spawned at its start point,
  // held still for its first moments): the hold is where the object now is, not where its body
  // was before the move reached it.
  PhysicsTestWorld t;
  GameObject& ball = t.DynamicCircle("Ball", {0, 0}, 0.25f);
  auto* rb = ball.GetComponent<Rigidbody2D>();
  ball.transform().SetPosition({2, -4});
  rb->SetConstraints(true, true, true);
  t.Steps(20);
  EXPECT_NEAR(ball.transform().position().x, 2, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, -4, 1e-3f);
}

TEST(RuntimeChanges, AFrozenBodyMovedByGameCodeIsHeldAtItsNewPlace) {
  // Frozen first (in its template), placed afterwards: both a full hold and a one-axis hold
  // follow the move.
  for (bool bothAxes : {true, false}) {
    SCOPED_TRACE(bothAxes ? "both axes" : "x only");
    PhysicsTestWorld t;
    GameObject& ball = t.DynamicCircle("Ball", {0, 0}, 0.25f);
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetConstraints(true, bothAxes, true);
    t.Steps(2);
    ball.transform().SetPosition({3, 2});
    t.Steps(20);
    EXPECT_NEAR(ball.transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 2, 1e-3f);
  }
}

TEST(RuntimeChanges, FrozenAxesAndBodyTypes) {
  PhysicsTestWorld t;
  t.StaticBox("Ramp", {0, 0}, {4, 0.2f}).transform().SetRotation(-20);
  GameObject& box = t.DynamicBox("Box", {0, 1}, {0.4f, 0.4f});
  auto* rb = box.GetComponent<Rigidbody2D>();
  rb->SetConstraints(true, false, true);  // as a hero who lost: no sliding, no turning
  t.Steps(100);
  EXPECT_NEAR(box.transform().position().x, 0.0f, 0.01f);
  EXPECT_NEAR(box.transform().rotation(), 0.0f, 0.5f);
  EXPECT_LT(box.transform().position().y, 0.6f);  // still fell onto the ramp

  rb->SetConstraints(false, false, false);
  t.Steps(100);
  EXPECT_GT(box.transform().position().x, 0.3f);  // slides down now

  rb->SetBodyType(RigidbodyType2D::Static);
  Vec2 here = box.transform().position();
  t.Steps(50);
  EXPECT_NEAR(box.transform().position().x, here.x, 1e-5f);
}

TEST(RuntimeChanges, ConstantForceLiftsAgainstGravity) {
  PhysicsTestWorld t;
  GameObject& balloon = t.DynamicCircle("Balloon", {0, 0}, 0.5f);
  auto* rb = balloon.GetComponent<Rigidbody2D>();
  rb->SetMass(2);
  balloon.AddComponent<ConstantForce2D>().force = {0, 2 * 9.81f * 1.5f};
  t.Steps(50);  // 1 s at 0.5 g upwards
  EXPECT_NEAR(rb->velocity().y, 4.9f, 0.3f);
  EXPECT_GT(balloon.transform().position().y, 2.0f);
}

TEST(RuntimeChanges, KinematicMovePositionPushesWhatIsInTheWay) {
  PhysicsTestWorld t;
  t.StaticBox("Floor", {0, 0}, {20, 1});
  GameObject& pusher = t.DynamicBox("Pusher", {-2, 1}, {0.5f, 1});
  auto* prb = pusher.GetComponent<Rigidbody2D>();
  prb->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& crate = t.DynamicBox("Crate", {0, 0.75f}, {0.5f, 0.5f});
  for (int i = 0; i < 100; ++i) {
    prb->MovePosition(prb->position() + Vec2{0.04f, 0});
    t.Steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.0f, 0.01f);
  EXPECT_GT(crate.transform().position().x, 2.3f);
  EXPECT_NEAR(prb->velocity().x, 0.0f, 1e-5f);
}

TEST(RuntimeChanges, ABodyAsleepOnAShelfFallsWhenTheShelfIsRemoved) {
  PhysicsTestWorld t;
  t.StaticBox("Floor", {0, -5}, {4, 1});
  GameObject& shelf = t.StaticBox("Shelf", {0, 0}, {2, 0.5f});
  GameObject& ball = t.DynamicCircle("Ball", {0, 0.6f}, 0.25f);
  t.Steps(200);  // long enough to fall asleep on the shelf
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  shelf.SetActive(false);
  t.Steps(75);
  EXPECT_LT(ball.transform().position().y, -3.0f) << "it fell instead of sleeping in mid-air";
}
