// Contact callbacks: enter/stay/exit order for a body passing through a trigger, collisions
// with their details, disabled colliders, child colliders reporting to their body's object,
// and objects destroyed or deactivated from inside a callback.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/core/GameObject.h"

using namespace engine;
using namespace physicstest;

namespace {

// A ball without gravity sliding right through a trigger box at the origin.
struct SlideScene {
  PhysicsTestWorld t;
  GameObject* zone;
  GameObject* ball;
  std::vector<std::string> journal;
  SlideScene() {
    zone = &t.StaticBox("Zone", {0, 0}, {1, 1});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    ball = &t.DynamicCircle("Ball", {-2, 0}, 0.25f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({2, 0});
    t.Listen(*ball, journal, "ball ");
    t.Listen(*zone, journal, "zone ");
  }
};

}  // namespace

TEST(ContactCallbacks, SlidingThroughATriggerGivesEnterStaysExitInOrder) {
  SlideScene s;
  s.t.Steps(150);  // 3 s: from x = -2 to x = +4
  auto ball = Only(s.journal, "ball ");
  ASSERT_GE(ball.size(), 3u);
  EXPECT_EQ(ball.front(), "ball TriggerEnter:Zone");
  EXPECT_EQ(ball.back(), "ball TriggerExit:Zone");
  for (size_t i = 1; i + 1 < ball.size(); ++i) EXPECT_EQ(ball[i], "ball TriggerStay:Zone") << i;
  // Overlapping from x = -0.75 to x = 0.75 at 2 m/s: about 0.75 s, ~37 steps.
  EXPECT_NEAR(static_cast<double>(ball.size() - 2), 37.0, 3.0);
  auto zone = Only(s.journal, "zone ");
  ASSERT_EQ(zone.size(), ball.size());
  EXPECT_EQ(zone.front(), "zone TriggerEnter:Ball");
  EXPECT_EQ(zone.back(), "zone TriggerExit:Ball");
  // The trigger does not push: the ball keeps its speed.
  EXPECT_NEAR(s.ball->GetComponent<Rigidbody2D>()->velocity().x, 2.0f, 1e-4f);
}

TEST(ContactCallbacks, ADisabledColliderReportsNoContact) {
  SlideScene s;
  s.zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
  s.t.Steps(150);
  EXPECT_TRUE(s.journal.empty());
  EXPECT_EQ(s.t.physics().OverlapPoint({0, 0}), nullptr);
}

TEST(ContactCallbacks, DisablingMidOverlapEndsTheContactForTheOtherSide) {
  SlideScene s;
  s.t.Steps(60);  // the ball is inside the zone now
  ASSERT_FALSE(Only(s.journal, "ball TriggerStay").empty());
  s.journal.clear();
  s.zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
  s.t.Steps(3);
  // Both sides hear of it once (the zone first: it was registered first).
  EXPECT_EQ(s.journal,
            std::vector<std::string>({"zone TriggerExit:Ball", "ball TriggerExit:Zone"}));
  s.journal.clear();
  s.zone->GetComponent<BoxCollider2D>()->SetEnabled(true);
  s.t.Steps(1);
  EXPECT_EQ(s.journal,
            std::vector<std::string>({"zone TriggerEnter:Ball", "ball TriggerEnter:Zone"}));
}

TEST(ContactCallbacks, TheSurvivorHearsTheExitOfAColliderDestroyedInTheContact) {
  // A trigger that blows itself up while overlapping (a bullet inside a balloon), and a solid
  // block removed while something rests on it: the side left behind is told, naming the gone.
  for (bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger" : "collision");
    PhysicsTestWorld t;
    GameObject& block = t.StaticBox("Block", {0, 0}, {2, 0.4f});
    block.GetComponent<BoxCollider2D>()->SetTrigger(trigger);
    GameObject& ball = t.DynamicCircle("Ball", {0, trigger ? 0.0f : 0.45f}, 0.25f);
    std::vector<std::string> journal;
    t.Listen(ball, journal, "ball ");
    t.Steps(10);
    ASSERT_FALSE(journal.empty());
    journal.clear();
    block.Destroy();
    t.Steps(2);
    EXPECT_EQ(
        Only(journal, trigger ? "ball TriggerExit" : "ball CollisionExit"),
        std::vector<std::string>{trigger ? "ball TriggerExit:Block" : "ball CollisionExit:Block"});
  }
}

TEST(ContactCallbacks, BothSidesHearAnEnterEvenWhenOneLeavesInIt) {
  // Each side switches itself off as it hears the contact begin (a balloon popping on a bomb
  // that goes off at the touch): neither may miss it, whichever the world tells first.
  for (bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger" : "collision");
    PhysicsTestWorld t;
    GameObject& block = t.DynamicBox("Block", {0, 0}, {2, 0.4f});
    block.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    block.GetComponent<BoxCollider2D>()->SetTrigger(trigger);
    GameObject& ball = t.DynamicCircle("Ball", {0, 1.0f}, 0.25f);
    std::vector<std::string> journal;
    for (GameObject* go : {&block, &ball}) {
      auto& j = t.Listen(*go, journal, go->name() + " ");
      j.onEvent = [go](const std::string& what) {
        if (what.find("Enter") != std::string::npos) go->SetActive(false);
      };
    }
    t.Steps(40);
    const char* kind = trigger ? "TriggerEnter" : "CollisionEnter";
    EXPECT_EQ(Only(journal, std::string("Ball ") + kind).size(), 1u);
    EXPECT_EQ(Only(journal, std::string("Block ") + kind).size(), 1u);
  }
}

TEST(ContactCallbacks, CollisionEnterCarriesRelativeVelocityAndContactPoints) {
  PhysicsTestWorld t;
  t.StaticBox("Floor", {0, 0}, {10, 1});
  GameObject& ball = t.DynamicCircle("Ball", {0, 3}, 0.5f);
  std::vector<std::string> journal;
  auto& j = t.Listen(ball, journal);
  float speedBefore = 0;
  j.onEvent = [&](const std::string& what) {
    if (what == "CollisionEnter") speedBefore = j.lastCollision.relativeVelocity.y;
  };
  t.Steps(100);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "CollisionEnter:Floor");
  // Fallen 2 m: about 6.3 m/s; the floor moves up relative to the ball.
  EXPECT_NEAR(speedBefore, 6.26f, 0.4f);
  const Collision2D& c = j.lastCollision;
  EXPECT_EQ(c.gameObject().name(), "Floor");
  EXPECT_EQ(c.otherCollider, ball.GetComponent<CircleCollider2D>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, ball.GetComponent<Rigidbody2D>());
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.contacts[0].normal.x, 0, 1e-4f);
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-4f);  // the ball is pushed up
  EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
  // Resting: stays every step after the enter, no exit.
  auto stays = Only(journal, "CollisionStay:Floor");
  EXPECT_GT(stays.size(), 50u);
  EXPECT_TRUE(Only(journal, "CollisionExit").empty());
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
}

TEST(ContactCallbacks, AChildColliderReportsToItsObjectAndToTheBodyObject) {
  PhysicsTestWorld t;
  t.StaticBox("Floor", {0, 0}, {10, 1});
  GameObject& hero = t.world().CreateGameObject("Hero");
  hero.transform().SetPosition({0, 2});
  hero.AddComponent<Rigidbody2D>();
  GameObject& feet = t.world().CreateGameObject("Feet", &hero.transform());
  feet.transform().SetLocalPosition({0, -0.25f});
  feet.AddComponent<CircleCollider2D>().SetRadius(0.25f);
  std::vector<std::string> journal;
  t.Listen(hero, journal, "hero ");
  t.Listen(feet, journal, "feet ");
  t.Steps(80);
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "feet CollisionEnter:Floor");
  EXPECT_EQ(journal[1], "hero CollisionEnter:Floor");
  EXPECT_EQ(feet.GetComponent<CircleCollider2D>()->attachedRigidbody(),
            hero.GetComponent<Rigidbody2D>());
  // The whole hero rests with his feet on the floor.
  EXPECT_NEAR(hero.transform().position().y, 1.0f, 0.03f);
}

// Destroys the other object and switches its own object off from inside callbacks.
class Killer : public Component {
 public:
  int enters = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    ++enters;
    other.gameObject().Destroy();
    if (enters == 2) gameObject().SetActive(false);
  }
};

TEST(ContactCallbacks, DestroyingAndDeactivatingInsideCallbacksIsSafe) {
  PhysicsTestWorld t;
  GameObject& zone = t.StaticBox("Zone", {0, 0}, {4, 4});
  zone.GetComponent<BoxCollider2D>()->SetTrigger(true);
  auto& killer = zone.AddComponent<Killer>();
  std::vector<std::string> journal;
  for (int i = 0; i < 5; ++i) {
    GameObject& b = t.DynamicCircle("Ball" + std::to_string(i), {-1.0f + 0.5f * i, 0}, 0.2f);
    t.Listen(b, journal);
  }
  t.Steps(3);
  // The zone switched itself off after the second victim: nobody else heard of it.
  EXPECT_EQ(killer.enters, 2);
  EXPECT_EQ(t.world().Find("Ball0"), nullptr);
  EXPECT_EQ(t.world().Find("Ball1"), nullptr);
  EXPECT_NE(t.world().Find("Ball4"), nullptr);
  t.Steps(10);
  EXPECT_EQ(killer.enters, 2);
}

namespace {

// Counts stays; on its first one it brings in a second listener and, later, removes itself.
class Recruiter : public Component {
 public:
  int* stays = nullptr;  // outlives the component
  std::vector<std::string>* journal = nullptr;
  void OnTriggerStay2D(Collider2D&) override {
    ++*stays;
    if (*stays == 1) {
      auto& recruit = gameObject().AddComponent<ContactJournal>();
      recruit.journal = journal;
      recruit.prefix = "recruit ";
    }
    if (*stays == 3) Destroy();
  }
};

// A component that listens to nothing, built the way templates build components: it must
// not stop the others on its object from hearing.
class Bystander : public Component {};

}  // namespace

TEST(ContactCallbacks, ListenersJoiningAndLeavingMidDeliveryHearTheirShare) {
  SlideScene s;
  s.ball->AttachComponent(std::make_unique<Bystander>());
  int stays = 0;
  auto& recruiter = s.ball->AddComponent<Recruiter>();
  recruiter.journal = &s.journal;
  recruiter.stays = &stays;
  s.t.Steps(150);
  // Added during the first stay, the recruit hears from the next contact on: every stay after
  // it and the exit, but not the stay it was added in.
  auto recruit = Only(s.journal, "recruit ");
  auto ball = Only(s.journal, "ball ");
  ASSERT_FALSE(recruit.empty());
  EXPECT_EQ(recruit.back(), "recruit TriggerExit:Zone");
  EXPECT_EQ(recruit.size(), ball.size() - 2);  // all but the enter and the first stay
  // Destroyed in its third stay, the recruiter hears nothing after it.
  EXPECT_EQ(stays, 3);
  EXPECT_EQ(s.ball->GetComponent<Recruiter>(), nullptr);
}
