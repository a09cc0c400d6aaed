// The city's camera (the 9:16 width kept on narrow screens, the sideways drag and its ends)
// and its passers-by (never more than six, turning at corners, leaving at end points).
#include <gtest/gtest.h>

#include "CityWorld.h"
#include "decor/CharacterDecor.h"

using game::decor::CameraCityDecor;
using game::decor::CharacterDecor;

// OrthoSizeFor takes the aspect (width over height) and the designed size. Below 9:16 the size
// grows by 0.5625 / aspect, which keeps the visible width: 9.8 * 0.5625 / 0.45 = 12.25. From
// 0.5625 upwards it stays 9.8.
TEST(CameraCityDecor, NarrowScreensKeepTheWidthOfANineBySixteenScreen) {
  EXPECT_FLOAT_EQ(CameraCityDecor::OrthoSizeFor(0.45f, 9.8f), 12.25f);
  EXPECT_FLOAT_EQ(CameraCityDecor::OrthoSizeFor(0.5625f, 9.8f), 9.8f);
  EXPECT_FLOAT_EQ(CameraCityDecor::OrthoSizeFor(0.75f, 9.8f), 9.8f) << "3:4 shows more sideways";
  CityWorld w;
  w.Open();
  // The headless screen is 540x960, 9:16.
  EXPECT_FLOAT_EQ(w.camera().orthographicSize, 9.8f);
}

TEST(CameraCityDecor, DraggingMovesSidewaysOnlyAndStopsAtTheEndsOfTheCity) {
  CityWorld w;
  w.Open();
  auto& camera = *CameraCityDecor::Instance();
  w.camera().transform().SetPosition({11, 0});
  // Each queued event gets its own frame, so press, move and release are seen one after the other.
  // The 30 px change in y is there to show that vertical travel is ignored.
  auto drag = [&](float dx) {
    w.input->QueuePointerDown(0, {300, 500});
    w.Step();
    w.input->QueuePointerMove(0, {300 + dx, 530});
    w.Step();
    w.input->QueuePointerUp(0, {300 + dx, 530});
    w.Step();
  };
  drag(100);
  // The camera goes against the finger. At size 9.8 the 960 px screen is 19.6 units high, so 100
  // px cover about 2.04 units; the expected 0.75 is less than a one-to-one follow.
  EXPECT_FLOAT_EQ(w.camera().transform().position().x, 11 - 0.75f);
  EXPECT_FLOAT_EQ(w.camera().transform().position().y, 0);
  w.overPanel = true;
  drag(-100);
  EXPECT_FLOAT_EQ(w.camera().transform().position().x, 11 - 0.75f) << "a hold over a panel";
  w.overPanel = false;
  // From 0.2 inside the end, the 0.75 step seen above would overshoot by 0.55, so landing exactly
  // on minX shows the clamp.
  w.camera().transform().SetPosition({camera.minX + 0.2f, 0});
  drag(100);
  EXPECT_FLOAT_EQ(w.camera().transform().position().x, camera.minX);
  w.camera().transform().SetPosition({camera.maxX - 0.2f, 0});
  drag(-100);
  EXPECT_FLOAT_EQ(w.camera().transform().position().x, camera.maxX);
}

TEST(Passersby, NeverMoreThanSixWalkAndEachLeavingMakesRoom) {
  CityWorld w;
  auto& city = w.Open(/*walkers=*/true);
  int most = 0;
  for (int i = 0; i < 120; ++i) {
    w.Run(0.5);
    int walking = 0;
    for (auto* walker : w.world->FindObjectsOfType<CharacterDecor>())
      walking += walker->isActiveAndEnabled();
    most = std::max(most, walking);
    ASSERT_LE(walking, 6) << "after " << (i + 1) * 0.5 << " s";
    // The city's own counter must agree with the walkers really active, through arrivals and
    // departures alike.
    ASSERT_EQ(walking, city.currentCharacterSpawn);
  }
  // The limit would hold trivially if the minute never filled all six places.
  EXPECT_EQ(most, 6);
  EXPECT_GT(w.Shots("MapCharacterHide"), 0) << "walkers reached the gates";
}

TEST(Passersby, TheySilentlyLeaveAtTheTownsEdgeAndTurnAtCorners) {
  CityWorld w;
  auto& city = w.Open(/*walkers=*/true);
  city.CancelInvoke();  // no spawner: walkers by hand
  engine::Transform* edge = w.city->transform().Find("City/Streets/PointEnd");
  engine::Transform* gate = w.city->transform().Find("City/Streets/GateLow1");
  engine::Transform* corner = w.city->transform().Find("City/Streets/CornerLow1");
  ASSERT_TRUE(edge && gate && corner);
  // Open has already run three frames with the spawner on, so walkers may be out. They leave
  // through the edge to bring the count to 0 first.
  for (auto* early : w.world->FindObjectsOfType<CharacterDecor>()) early->Enter(edge->gameObject());
  w.Step();
  ASSERT_EQ(city.currentCharacterSpawn, 0);
  city.SpawnCharacter();
  auto walkers = w.world->FindObjectsOfType<CharacterDecor>();
  ASSERT_EQ(walkers.size(), 1u);
  CharacterDecor& walker = *walkers[0];
  ASSERT_EQ(city.currentCharacterSpawn, 1);
  // A corner offering left and down turns a left-walker down or lets it walk on.
  walker.currentDirect = game::decor::Direct::left;
  walker.Enter(corner->gameObject());
  EXPECT_TRUE(walker.currentDirect == game::decor::Direct::left ||
              walker.currentDirect == game::decor::Direct::down);
  w.audio->ClearPlayed();
  walker.Enter(edge->gameObject());
  // A sound starts a frame after it is asked for, so the zero below means silence only after a
  // second frame.
  w.Step(2);
  EXPECT_EQ(w.Shots("MapCharacterHide"), 0);
  EXPECT_EQ(city.currentCharacterSpawn, 0);
  EXPECT_FALSE(walker.gameObject().activeSelf());
  // At a gate the walker leaves with a pop.
  city.SpawnCharacter();
  walkers = w.world->FindObjectsOfType<CharacterDecor>();
  ASSERT_EQ(walkers.size(), 1u);
  walkers[0]->Enter(gate->gameObject());
  w.Step(2);
  EXPECT_EQ(w.Shots("MapCharacterHide"), 1);
  EXPECT_EQ(city.currentCharacterSpawn, 0);
}
