// The road: coins counted by the car (with the pickup show) or by a probe (without), tiles
// that wrap back to x 0 and never drift, and road objects that wait for the start.
#include <gtest/gtest.h>

#include "RacingFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/racing/CoinRacing.h"
#include "modes/racing/RoadController.h"

using namespace racing_test;

// The coin is spawned right on the car, so the two meet in physics without any driving. The pickup
// is then checked through each of its traces: ten coins more, the object gone, one sound, a
// vibration and the effect object.
TEST(RoadTest, CarTakesACoinAtOnceWithTheShow) {
  RacingWorld w;
  w.PlaceAndSettle("RacingFixtures/Empty");
  int coinsBefore = game::GameManager::Instance()->coinCollect;
  size_t objects = w.world->objects().size();
  auto* coin = w.world->Instantiate("Racing/Coin", w.car().transform().position());
  ASSERT_NE(coin, nullptr);
  // Taken before the frames run, because the raw pointer must not be used once the coin is
  // destroyed; the Ref then tests false.
  engine::Ref<engine::GameObject> ref = coin;
  w.Frames(2);
  EXPECT_EQ(game::GameManager::Instance()->coinCollect, coinsBefore + 10);
  EXPECT_FALSE(ref) << "the coin is gone";
  EXPECT_EQ(w.Sounds("CollectCoin"), 1);
  EXPECT_EQ(w.Haptics().back(), 5);
  // Nothing hands the effect back to the caller, so it is searched for by name and scale among the
  // world's objects.
  bool effect = false;
  for (auto& go : w.world->objects())
    effect |= go->name() == "CoinGet" && std::abs(go->transform().localScale().x - 0.5f) < 1e-4f;
  EXPECT_TRUE(effect) << "the pickup effect at half size";
  EXPECT_GE(w.world->objects().size(), objects);
}

// Same tag as a pickup by the car but another layer, and the result differs: the ten coins count,
// yet the coin stays active and no sound plays. Zero gravity keeps the probe on the coin, so a
// second count would have every chance to happen.
TEST(RoadTest, ProbeOnTheTriggerLayerCountsACoinAndLeavesIt) {
  RacingWorld w;
  w.PlaceAndSettle("RacingFixtures/Empty");
  auto* coin = w.world->Instantiate("Racing/Coin", Vec2{3, 3});
  auto& probe = w.world->CreateGameObject("Probe");
  probe.SetTag("Player");
  probe.SetLayer(w.world->layers().NameToLayer("Trigger"));
  auto& body = probe.AddComponent<engine::Rigidbody2D>();
  body.gravityScale = 0;
  auto& box = probe.AddComponent<engine::BoxCollider2D>();
  box.isTrigger = true;
  box.size = {0.5f, 0.5f};
  probe.transform().SetPosition({3, 3});
  int before = game::GameManager::Instance()->coinCollect;
  w.Frames(3);
  EXPECT_EQ(game::GameManager::Instance()->coinCollect, before + 10);
  ASSERT_TRUE(coin->activeSelf()) << "the coin stays on the road";
  // The disabled colliders are what stops a second count while the probe still overlaps the coin;
  // the three further frames below confirm it.
  for (auto* c : coin->GetComponents<engine::Collider2D>()) EXPECT_FALSE(c->enabled());
  EXPECT_EQ(w.Sounds("CollectCoin"), 0);
  w.Frames(3);
  EXPECT_EQ(game::GameManager::Instance()->coinCollect, before + 10) << "counted once";
}

// The tile moves by its local y and is expected to stay within 10 units of the middle, with x
// exactly 0.
TEST(RoadTest, TileWrapsBackToXZeroAndNeverDrifts) {
  RacingWorld w;
  w.PlaceAndSettle("RacingFixtures/Empty");
  auto* side = w.world->Instantiate("Racing/Roadside_0");
  ASSERT_NE(side, nullptr);
  side->SetActive(true);
  auto* tile = side->transform().Find("Tile");
  auto* road = tile->gameObject().GetComponent<RoadController>();
  w.Frames(1);
  ASSERT_FLOAT_EQ(road->distance, 10) << "a quarter of the 40-unit tile";
  // A sideways offset stands in for drift. Reading 0 after three seconds shows that a wrap took
  // place, and that was before the key starts the race.
  tile->SetLocalPosition({0.3f, 0});
  w.Run(3);
  EXPECT_FLOAT_EQ(tile->localPosition().x, 0) << "the wrap puts it back on x 0";
  w.Key(engine::KeyCode::RightArrow);
  // Sixty samples a second apart, so that an error added at each wrap would pile up and show. The
  // extra 0.1 on y leaves room for a tile seen just short of its wrap.
  for (int s = 0; s < 60; ++s) {
    w.Run(1);
    engine::Vec2 p = tile->localPosition();
    ASSERT_FLOAT_EQ(p.x, 0) << s;
    ASSERT_LE(std::abs(p.y), 10.0f + 0.1f) << s;
  }
}

TEST(RoadTest, RoadObjectsWaitForTheStart) {
  RacingWorld w;
  w.PlaceAndSettle();
  auto* cone = w.placed->transform().Find("Cone");
  float y = cone->position().y;
  // The hint is already showing and the police car has settled, so only the missing start input
  // holds the cone still.
  w.Run(3);
  EXPECT_FLOAT_EQ(cone->position().y, y);
  w.Key(engine::KeyCode::RightArrow);
  w.Run(1);
  // Key() itself runs two frames before Run(1) begins, so slightly more than one second has passed
  // since the press; the tolerance of 0.25 takes that in.
  EXPECT_NEAR(cone->position().y, y - 5, 0.25f) << "5 units in the start's speed-up second";
}
