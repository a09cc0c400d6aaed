// The balloon levels' laser: it hums only in its room while the level plays, pops the balloon
// its beam reaches (not a shielded one) and blows up an enemy.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "modes/balloon/LaserBrevik.h"

using namespace balloon_test;

TEST(BalloonLaserTest, HumsInItsRoomAndPopsTheBalloonItReaches) {
  BalloonWorld w;
  w.Place("BalloonTests/LaserRoom");
  w.Run(1);
  EXPECT_TRUE(w.Find("Here")->GetComponent<LaserBrevik>()->humming());
  EXPECT_FALSE(w.Find("Elsewhere")->GetComponent<LaserBrevik>()->humming()) << "room 1";
  ASSERT_TRUE(w.balloon().isStop);
  w.Tap(w.balloon().transform().position());
  w.Run(2.5);
  EXPECT_TRUE(w.balloon().isDie) << "the beam across the shaft pops it";
  w.Frames(2);
  EXPECT_FALSE(w.Find("Here")->GetComponent<LaserBrevik>()->humming()) << "the level is over";
}

TEST(BalloonLaserTest, AShieldHoldsAndAnEnemyIsBlownUp) {
  BalloonWorld w;
  w.Place("BalloonTests/LaserRoom");
  w.Run(1);
  w.balloon().isShield = true;
  engine::GameObject* enemyRig = w.world->Instantiate("Brevik/Parts/EnemyBalloon", Vec2{2, -2});
  auto* enemyBalloon = enemyRig->transform().GetChild(0)->gameObject().GetComponent<Balloon>();
  // Something hostile falling through the beam.
  auto& falling = w.world->CreateGameObject("Falling");
  falling.SetTag("enemy");
  falling.SetLayer(w.world->layers().NameToLayer("Enemy"));
  falling.transform().SetPosition({1, 3});
  falling.AddComponent<engine::Rigidbody2D>();
  falling.AddComponent<engine::BoxCollider2D>().size = {0.4f, 0.4f};
  engine::Ref<engine::GameObject> fallingRef = &falling;
  w.Tap(w.balloon().transform().position());
  w.Run(2.5);
  EXPECT_FALSE(w.balloon().isDie) << "shielded";
  EXPECT_TRUE(w.level().isPlaying);
  EXPECT_FALSE(enemyBalloon->gameObject().activeSelf()) << "an enemy balloon pops";
  EXPECT_FALSE(fallingRef) << "an enemy is blown up";
}
