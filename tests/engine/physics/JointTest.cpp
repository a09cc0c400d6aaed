// Joints: a hinge with limits and a motor, distance joints as springs and ropes, a weld,
// and a chain rope cut by destroying one link.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"

using namespace engine;
using namespace physicstest;

namespace {

// A 2 m plank hinged to the world at its left end (the origin).
HingeJoint2D& HingedPlank(PhysicsTestWorld& t, GameObject*& plank) {
  plank = &t.DynamicBox("Plank", {1, 0}, {2, 0.1f});
  auto& hinge = plank->AddComponent<HingeJoint2D>();
  hinge.anchor = {-1, 0};  // no connected body: the world
  hinge.Refresh();
  return hinge;
}

}  // namespace

TEST(Joints, HingeSwingsDownToItsLimit) {
  PhysicsTestWorld t;
  GameObject* plank;
  HingeJoint2D& hinge = HingedPlank(t, plank);
  hinge.SetLimits(true, -30, 30);
  ASSERT_TRUE(hinge.isSimulated());
  t.Steps(150);
  EXPECT_NEAR(hinge.jointAngle(), -30, 1.5f);
  EXPECT_NEAR(plank->transform().rotation(), -30, 1.5f);
  // The pinned end stays at the anchor.
  EXPECT_NEAR(Vec2::Distance(hinge.worldAnchor(), {0, 0}), 0, 0.01f);
  EXPECT_NEAR(Vec2::Distance(plank->transform().TransformPoint({-1, 0}), {0, 0}), 0, 0.01f);
}

TEST(Joints, HingeMotorTurnsAtItsSpeed) {
  PhysicsTestWorld t;
  t.physics().SetGravity({0, 0});
  GameObject* plank;
  HingeJoint2D& hinge = HingedPlank(t, plank);
  hinge.SetMotor(true, 90, 1000);
  t.Steps(50);
  EXPECT_NEAR(hinge.jointSpeed(), 90, 1);
  EXPECT_NEAR(hinge.jointAngle(), 90, 3);
}

TEST(Joints, DistanceJointsHoldRopesAndSprings) {
  PhysicsTestWorld t;
  GameObject& weight = t.DynamicCircle("Weight", {0, -2}, 0.2f);
  auto& rope = weight.AddComponent<DistanceJoint2D>();
  rope.maxDistanceOnly = true;
  rope.connectedAnchor = {0, 0};
  rope.autoConfigureConnectedAnchor = false;
  rope.Refresh();
  ASSERT_TRUE(rope.isSimulated());
  EXPECT_NEAR(rope.distance, 2, 1e-4f);
  t.Steps(100);
  EXPECT_NEAR(weight.transform().position().y, -2, 0.02f);  // hangs at the rope's length
  // Thrown up, a rope goes slack instead of pushing.
  weight.GetComponent<Rigidbody2D>()->SetVelocity({0, 3});
  t.Steps(5);
  EXPECT_GT(weight.transform().position().y, -1.9f);
}

TEST(Joints, FixedJointCarriesTheOtherBody) {
  PhysicsTestWorld t;
  t.physics().SetGravity({0, 0});
  GameObject& a = t.DynamicBox("A", {0, 0}, {1, 1});
  GameObject& b = t.DynamicBox("B", {1, 0}, {1, 1});
  auto& weld = b.AddComponent<FixedJoint2D>();
  weld.SetConnectedBody(a.GetComponent<Rigidbody2D>());
  ASSERT_TRUE(weld.isSimulated());
  a.GetComponent<Rigidbody2D>()->SetVelocity({0, 2});
  t.Steps(50);
  // Pushed off-centre, the pair moves and turns as one piece.
  EXPECT_NEAR(Vec2::Distance(a.transform().position(), b.transform().position()), 1, 0.02f);
  EXPECT_NEAR(Mathf::DeltaAngle(a.transform().rotation(), b.transform().rotation()), 0, 0.5f);
  EXPECT_GT(b.transform().position().y, 0.3f);
  EXPECT_GT(std::fabs(a.transform().rotation()), 10.0f);
}

TEST(Joints, ARopeOfLinksIsCutByDestroyingALink) {
  // A chain of six links hanging from the world at (0, 5), a weight at the end; the same
  // chain authored as a template, like a level would.
  PhysicsTestWorld t;
  std::vector<GameObject*> links;
  for (int i = 0; i < 6; ++i) {
    GameObject& link =
        t.DynamicBox("Link" + std::to_string(i), {0, 5 - 0.2f - 0.4f * i}, {0.1f, 0.4f});
    link.SetTag("Link");
    auto& hinge = link.AddComponent<HingeJoint2D>();
    hinge.anchor = {0, 0.2f};
    if (i > 0)
      hinge.SetConnectedBody(links.back()->GetComponent<Rigidbody2D>());
    else
      hinge.Refresh();
    links.push_back(&link);
  }
  GameObject& weight = t.DynamicCircle("Weight", {0, 5 - 2.4f - 0.2f}, 0.2f);
  auto& last = weight.AddComponent<HingeJoint2D>();
  last.anchor = {0, 0.2f};
  last.SetConnectedBody(links.back()->GetComponent<Rigidbody2D>());
  t.Steps(60);
  float hanging = weight.transform().position().y;
  EXPECT_NEAR(hanging, 2.4f, 0.1f);

  links[3]->Destroy();
  t.Steps(50);  // 1 s of falling
  EXPECT_LT(weight.transform().position().y, hanging - 3.0f);
  // The part above the cut still hangs from the world.
  EXPECT_NEAR(links[0]->transform().position().y, 4.8f, 0.05f);
  EXPECT_NEAR(links[2]->transform().position().y, 4.0f, 0.1f);
  auto* cutJoint = links[4]->GetComponent<HingeJoint2D>();
  EXPECT_FALSE(cutJoint->isSimulated());
  EXPECT_TRUE(cutJoint->isBroken());
  t.Steps(10);
  EXPECT_FALSE(cutJoint->isSimulated());  // a cut rope stays cut
}

TEST(Joints, AJointWaitsForItsBodiesAndComesBackWithThem) {
  PhysicsTestWorld t;
  GameObject& anchor = t.DynamicBox("Anchor", {0, 0}, {0.5f, 0.5f});
  anchor.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  GameObject& swing = t.DynamicBox("Swing", {1, 0}, {0.5f, 0.5f});
  auto& hinge = swing.AddComponent<HingeJoint2D>();
  hinge.SetConnectedBody(anchor.GetComponent<Rigidbody2D>());
  ASSERT_TRUE(hinge.isSimulated());
  anchor.SetActive(false);
  EXPECT_FALSE(hinge.isSimulated());
  EXPECT_FALSE(hinge.isBroken());
  anchor.SetActive(true);
  t.Steps(1);
  EXPECT_TRUE(hinge.isSimulated());
}
