// Ventilators always blow; they hum only while their room is on screen and the level plays;
// damage breaks their looks but not their wind, destruction stops them for good.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "engine/audio/AudioSource.h"
#include "modes/balloon/Vanilator.h"
#include "modes/balloon/WindStreaks.h"

using namespace balloon_test;

namespace {
int StreaksNow(BalloonWorld& w) {
  int n = 0;
  for (auto* streaks : w.world->FindObjectsOfType<WindStreaks>()) n += streaks->flying();
  return n;
}
// A free body beside a ventilator; its speed after `seconds`.
float PushAfter(BalloonWorld& w, const std::string& vent, double seconds) {
  auto* target = w.world->Instantiate("BalloonTests/Target", w.At(vent) + Vec2{2, 0});
  auto* rb = target->GetComponent<engine::Rigidbody2D>();
  w.Run(seconds);
  float vx = rb->velocity().x;
  target->Destroy();
  w.Frames(1);
  return vx;
}
}  // namespace

TEST(BalloonVentilatorTest, HumsOnlyInItsRoomButPushesEverywhere) {
  BalloonWorld w;
  w.Place("BalloonTests/Vents");
  auto* here = w.Find("Here")->GetComponent<Vanilator>();
  auto* elsewhere = w.Find("Elsewhere")->GetComponent<Vanilator>();
  w.Frames(3);
  EXPECT_TRUE(here->audioSource->isPlaying());
  EXPECT_FALSE(elsewhere->audioSource->isPlaying()) << "its room is not on screen";
  EXPECT_GT(PushAfter(w, "Elsewhere", 0.3), 0.3f) << "silent, still blowing";
  w.level().isPlaying = false;
  w.Frames(2);
  EXPECT_FALSE(here->audioSource->isPlaying()) << "the level is over";
}

TEST(BalloonVentilatorTest, DamageKeepsTheWindDestructionStopsItForGood) {
  BalloonWorld w;
  w.Place("BalloonTests/Vents");
  auto* vent = w.Find("Here")->GetComponent<Vanilator>();
  w.Find("Elsewhere")->Destroy();  // only this one's streaks are counted
  w.Frames(2);
  float intact = PushAfter(w, "Here", 0.3);
  EXPECT_GT(intact, 0.3f);

  vent->setFan(1);
  EXPECT_TRUE(vent->graphicBreak->activeSelf());
  EXPECT_FALSE(vent->graphic->activeSelf());
  EXPECT_NEAR(PushAfter(w, "Here", 0.3), intact, intact * 0.1f)
      << "a damaged ventilator keeps pushing";

  vent->setFan(2);
  EXPECT_TRUE(vent->isExplode);
  EXPECT_FALSE(vent->audioSource->isPlaying());
  EXPECT_FALSE(w.Find("Here/entrance")->activeSelf());
  w.Run(1.5);  // streaks already under way arrive
  EXPECT_NEAR(PushAfter(w, "Here", 0.3), 0, 0.01f);
  vent->setFan(1);
  EXPECT_EQ(vent->type, 2) << "nothing changes once destroyed";
  EXPECT_TRUE(vent->isExplode);
  int streaks = StreaksNow(w);
  w.Run(1);
  EXPECT_LE(StreaksNow(w), streaks) << "no new streaks";
}
