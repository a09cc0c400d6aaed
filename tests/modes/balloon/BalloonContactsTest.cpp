// What pops a balloon: one table of contacts against a balloon waiting at its checkpoint,
// unshielded and shielded, and an enemy balloon whose pop leaves the level running.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "engine/physics/Rigidbody2D.h"

using namespace balloon_test;

namespace {

struct Contact {
  const char* name;
  const char* hazard;  // fixture under BalloonTests/Hazards/
  float above;         // its start, above the balloon's centre
  // A value other than 0 also switches gravity off, so the body keeps that speed until it touches
  // something. With 0 it starts at rest and gravity acts as the fixture has it.
  float vy;            // its starting vertical speed (bodies only)
  bool removeInside;   // destroyed while it overlaps (a bullet that blows itself up)
  // The outcome without a shield. With one, no row may pop the balloon, so the test combines this
  // with the shield state instead of keeping a second column.
  bool pops;
};

const Contact kContacts[] = {
    {"spike collision", "Solid_spike", 0.55f, 0, false, true},
    {"bullet collision", "Solid_bullet", 0.55f, 0, false, true},
    {"Fire collision", "Solid_Fire", 0.55f, 0, false, true},
    {"Fire trigger", "Trigger_Fire", 0.3f, 0, false, true},
    {"spike trigger passing", "Trigger_spike", 0.3f, 0, true, true},
    {"bullet trigger destroyed inside", "Trigger_bullet", 0.3f, 0, true, true},
    {"stone resting on it at -0.4", "Stone", 0.9f, -0.4f, false, false},
    {"stone dropped from 2 units", "Stone", 2.9f, 0, false, true},
    {"stone sensor passing down", "StoneSensor", 1.5f, 0, false, true},
};

// The balloon stopped at the checkpoint fixture, and the hazard placed above it.
void Meet(BalloonWorld& w, const Contact& c, bool shielded) {
  // The ASSERT macros need a function that returns void, and a failing one leaves only Meet, so
  // the caller's expectations still run afterwards.
  w.Place("BalloonTests/Checkpoint");
  w.Run(1.5);
  ASSERT_TRUE(w.balloon().isStop);
  if (shielded) {
    engine::Vec2 at = w.balloon().transform().position();
    w.world->Instantiate("BalloonTests/Hazards/PaperBox", at + Vec2{0, 0.7f});
    w.Run(0.1);
    ASSERT_TRUE(w.balloon().isShield);
  }
  // Read afresh, because the world has run on since the position used for the shield box.
  engine::Vec2 at = w.balloon().transform().position();
  engine::GameObject* h =
      w.world->Instantiate("BalloonTests/Hazards/" + std::string(c.hazard), at + Vec2{0, c.above});
  ASSERT_TRUE(h);
  if (auto* rb = h->GetComponent<engine::Rigidbody2D>()) {
    if (c.vy != 0) rb->SetGravityScale(0);
    rb->SetVelocity({0, c.vy});
  }
  // These frames let the overlap begin before the hazard is destroyed. A pop in the removeInside
  // rows must therefore come from a contact that has already started, not from one that lasts.
  w.Frames(3);
  if (c.removeInside) h->Destroy();
  w.Run(2);
}

}  // namespace

TEST(BalloonContactsTest, WhatPopsTheBalloonAndWhatAShieldStops) {
  for (bool shielded : {false, true})
    for (const Contact& c : kContacts) {
      SCOPED_TRACE(std::string(c.name) + (shielded ? ", shielded" : ""));
      BalloonWorld w;
      Meet(w, c, shielded);
      // A popped balloon is switched off rather than destroyed, so it can still be asked for isDie
      // below.
      bool popped = !w.balloon().gameObject().activeSelf();
      EXPECT_EQ(popped, c.pops && !shielded);
      EXPECT_EQ(w.balloon().isDie, popped);
      EXPECT_EQ(w.level().isPlaying, !popped);
    }
}

TEST(BalloonContactsTest, TheShieldIsTakenOnceAndShowsItsBubble) {
  BalloonWorld w;
  w.Place("BalloonTests/Checkpoint");
  w.Run(1.5);
  engine::Vec2 at = w.balloon().transform().position();
  engine::GameObject* box =
      w.world->Instantiate("BalloonTests/Hazards/PaperBox", at + Vec2{0, 0.7f});
  // The box is expected to be destroyed during the run, after which the raw pointer may not be
  // used.
  engine::Ref<engine::GameObject> boxRef = box;
  w.Run(0.5);
  EXPECT_TRUE(w.balloon().isShield);
  EXPECT_TRUE(w.balloon().shieldEffect->activeSelf());
  EXPECT_FALSE(boxRef) << "the box is used up";
  EXPECT_EQ(w.Sounds("ItemShield"), 1);
}

TEST(BalloonContactsTest, AnEnemyBalloonPopsAndTheLevelGoesOn) {
  BalloonWorld w;
  w.Place("BalloonTests/Checkpoint");
  w.Run(0.5);
  engine::GameObject* enemy = w.world->Instantiate("Brevik/Parts/EnemyBalloon", Vec2{2, 0});
  w.Run(0.3);
  // The Balloon component sits on the first child of the template's root, not on the root itself.
  auto* enemyBalloon = enemy->transform().GetChild(0)->gameObject().GetComponent<Balloon>();
  ASSERT_TRUE(enemyBalloon);
  w.world->Instantiate("BalloonTests/Hazards/Solid_spike",
                       enemyBalloon->transform().position() + Vec2{0, 0.7f});
  w.Run(1);
  EXPECT_FALSE(enemyBalloon->gameObject().activeSelf()) << "popped";
  // For the character's balloon isDie goes together with being switched off, as the table test
  // checks; for an enemy it stays false.
  EXPECT_FALSE(enemyBalloon->isDie) << "an enemy reports nothing";
  EXPECT_TRUE(w.level().isPlaying);
  // Leaves time for a lose popup that would open only some while after the pop.
  w.Run(3);
  EXPECT_FALSE(w.PopupOpen("Popups/LosePopup"));
}
