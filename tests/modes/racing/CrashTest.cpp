// Crashes: the first damages the car (effects, damaged picture, smoke, one life left, the
// police pulls up beside it and falls back, the road speeds up); a second during the three
// recovery blinks is ignored; one after them wrecks the car and the police ends the race.
#include <gtest/gtest.h>

#include "RacingFixture.h"
#include "engine/kit/PoolingManager.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/racing/RoadController.h"
#include "ui/WinPopup.h"

using namespace racing_test;
using engine::KeyCode;

namespace {
struct CrashWorld : RacingWorld {
  RoadController* road = nullptr;
  CrashWorld() {
    auto& tile = world->CreateGameObject("Road");
    road = &tile.AddComponent<RoadController>();
  }
  // Starts the race on a road without obstacles and settles in `lane`.
  void StartIn(int lane) {
    PlaceAndSettle("RacingFixtures/Empty");
    if (lane == 0) {
      Key(KeyCode::RightArrow);
      Run(0.4);
      Key(KeyCode::LeftArrow);
    } else {
      Key(lane > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
    }
    Run(1.5);  // the start's speed-up is over
  }
};
}  // namespace

TEST(CrashTest, FirstCrashDamagesTheCarAndThePolicePullsUpBeside) {
  struct Case {
    int lane;
    float policeX;
  };
  for (const Case c : {Case{0, -1.3f}, Case{1, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.lane);
    CrashWorld w;
    w.StartIn(c.lane);
    w.Run(2);  // the road is back at 4
    EXPECT_FLOAT_EQ(w.road->speed, 4);
    int explosions = w.Sounds("CarExplode");
    auto& stone = w.StoneOnCar();
    w.Frames(2);
    EXPECT_FALSE(stone.activeSelf()) << "the obstacle is hidden";
    EXPECT_EQ(w.Sounds("CarExplode"), explosions + 1);
    EXPECT_EQ(w.Haptics().back(), 10);
    EXPECT_EQ(w.car().life, 1);
    EXPECT_TRUE(w.car().reviving);
    EXPECT_EQ(w.car().playerSprite->sprite, "Racing/Car7Broke") << "car 7's damaged picture";
    EXPECT_TRUE(w.car().smoke->activeSelf());
    bool boomShown = false;
    for (auto& go : w.world->objects())
      if (go->name().find("Boom") != std::string::npos && go->activeSelf() &&
          std::abs(go->transform().localScale().x - 0.8f) < 1e-4f)
        boomShown = true;
    EXPECT_TRUE(boomShown) << "a pooled Boom at 0.8";
    // The police jumps beside the car and drives to its resting point at 6 units a second.
    EXPECT_NEAR(w.police().transform().position().x, c.policeX, 1e-4f);
    float from = w.police().transform().position().y;
    float rest = w.police().startPos.y;
    double arrive = (rest - from) / PoliceRacingController::kPullUpSpeed;
    w.Run(arrive - 0.1);
    EXPECT_LT(w.police().transform().position().y, rest);
    w.Run(0.15);
    EXPECT_NEAR(w.police().transform().position().y, rest, 1e-3f);
    // It waits 1 s, then falls back, and the road speeds up for 1 s, then eases back.
    w.Run(0.9);
    EXPECT_NEAR(w.police().transform().position().y, rest, 1e-3f);
    w.Run(0.2);
    EXPECT_LT(w.police().transform().position().y, rest);
    EXPECT_FLOAT_EQ(w.road->speed, 5);
    w.Run(0.85);
    EXPECT_FLOAT_EQ(w.road->speed, 5);
    w.Run(0.3);
    EXPECT_LT(w.road->speed, 5);
    w.Run(2.1);
    EXPECT_NEAR(w.road->speed, 4, 1e-4f) << "4 again two seconds later";
  }
}

TEST(CrashTest, RecoveryIgnoresCrashesForThreeSecondsThenTheNextWrecks) {
  CrashWorld w;
  w.StartIn(0);
  int levelRacing = game::UserConfig::Instance().LevelRacing();
  game::GameManager::Instance()->coinCollect = 30;
  w.StoneOnCar();
  w.Frames(2);
  ASSERT_EQ(w.car().life, 1);
  w.Run(2.9);
  auto& ignored = w.StoneOnCar();
  w.Frames(2);
  EXPECT_EQ(w.car().life, 1) << "2.9 s later: still recovering";
  EXPECT_TRUE(ignored.activeSelf());
  ignored.Destroy();
  w.Run(0.2);
  EXPECT_FALSE(w.car().reviving) << "three blinks are over";
  w.StoneOnCar();
  w.Frames(2);
  EXPECT_TRUE(w.car().IsDead());
  EXPECT_EQ(w.game->finished(), false) << "caught only when the police arrives";
  float roadAt = w.road->transform().position().y;
  w.Run(3);
  EXPECT_FLOAT_EQ(w.road->transform().position().y, roadAt) << "the road stops";
  ASSERT_TRUE(w.game->finished());
  EXPECT_NEAR(w.police().transform().position().y, w.police().startPos.y, 1e-3f);
  auto& user = game::UserConfig::Instance();
  EXPECT_EQ(user.LevelRacing(), levelRacing + 1);
  auto* lose = w.analytics->Last("race_lose_" + std::to_string(levelRacing + 1));
  ASSERT_NE(lose, nullptr);
  ASSERT_NE(lose->Find("coin_earn"), nullptr);
  EXPECT_EQ(std::get<int64_t>(*lose->Find("coin_earn")), 30);
  EXPECT_EQ(w.endGames, 1);
  auto* popup = w.Popup("Popups/WinPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->params().Get<bool>(1, true), false) << "caught";
  auto* win = dynamic_cast<game::WinPopup*>(popup);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->titleBusted);
  EXPECT_TRUE(win->titleBusted->activeSelf()) << "the busted title";
  EXPECT_FALSE(win->titleWin->activeSelf());
  EXPECT_EQ(game::GameManager::Instance()->coinCollect, 30) << "no lump sum of the race's own";
  EXPECT_EQ(user.LevelPlay(), 3) << "a race never moves the campaign";
  // A race has one result.
  w.Run(3);
  EXPECT_EQ(w.endGames, 1);
  EXPECT_EQ(user.LevelRacing(), levelRacing + 1);
}
