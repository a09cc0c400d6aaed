// The smaller pieces of the balloon mode: the room banner, the shield's glance burst, the
// falling nail's clink, the lesser balloons (rising and bursting ones), the magnet, the room
// ticks of LevelProgressUI, and the HUD's progress board wiring.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "engine/anim/AnimationTracks.h"
#include "engine/canvas/Image.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BalloonHotfix.h"
#include "modes/balloon/BrevikGameMenu.h"
#include "modes/balloon/LevelProgressUI.h"
#include "modes/balloon/Nail.h"
#include "modes/balloon/ShieldItem.h"
#include "modes/balloon/SimpleBalloon.h"
#include "shell/EventID.h"

using namespace balloon_test;

// The event is raised by hand, so the balloon needn't fly anywhere; the room is chosen by setting
// the camera's idRoomCurrent directly.
TEST(BalloonPiecesTest, TheRoomBannerShowsOnEveryRoomButTheLast) {
  BalloonWorld w;
  w.Place("BalloonTests/Rooms");
  w.Run(0.5);
  engine::SkeletonAnimation* banner = w.balloon().textWin.Get();
  ASSERT_TRUE(banner);
  // Hidden first, so that finding it active afterwards can only be the event's doing.
  banner->gameObject().SetActive(false);
  Raise(*w.world, game::EventVariables::ActiveNextRoom);
  EXPECT_TRUE(banner->gameObject().activeSelf());
  engine::TrackEntry* shown = banner->GetCurrent(0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->animationName.rfind("win", 0), 0u) << shown->animationName;
  // Drops the three letters of "win" and reads the rest as a number, so "win4" gives 4. A name
  // without digits makes stoi throw, which also fails the test.
  int n = std::stoi(shown->animationName.substr(3));
  EXPECT_TRUE(n >= 1 && n <= 6) << n;

  banner->gameObject().SetActive(false);
  w.camera->idRoomCurrent = 1;  // the last room: the helicopter is the reward there
  Raise(*w.world, game::EventVariables::ActiveNextRoom);
  EXPECT_FALSE(banner->gameObject().activeSelf());
}

// The expected turn is minus the angle of the direction away from the rock. A rock from below, {0,
// -2}, gives away = {0, 2}, which is 90 degrees, so -90. The values are compared as plain numbers:
// for the rock from the right, +180 would fail although it points the same way as -180.
TEST(BalloonPiecesTest, TheShieldFlashesAwayFromWhatGlancesOffIt) {
  struct Case {
    Vec2 from;
    float degrees;  // the burst's turn
  };
  const Case cases[] = {{{2, 0}, -180}, {{0, -2}, -90}, {{-2, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    BalloonWorld w;
    w.Place("BalloonTests/Open");
    auto& bubble = w.world->CreateGameObject("Bubble");
    bubble.transform().SetPosition({0, 5});
    auto& sensor = bubble.AddComponent<engine::CircleCollider2D>();
    sensor.radius = 0.6f;
    sensor.SetTrigger(true);
    bubble.AddComponent<ShieldItem>().shieldVfx = {"Brevik/Effects/BalloonPop"};
    auto& rock = w.Block(Vec2{0, 5} + c.from, {0.2f, 0.2f}, "Untagged", "Default");
    auto& rb = rock.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0);
    // Aims the rock at the bubble's centre at 4 units a second. From 2 units out it has 1.4 to go
    // to the 0.6 radius, about 0.35 s, well within the 0.6 s run.
    rb.SetVelocity(c.from * -2.0f);
    w.Run(0.6);
    // The bubble starts without children, so this proves that exactly one burst was made, and that
    // GetChild(0) has something to return.
    ASSERT_EQ(bubble.transform().childCount(), 1);
    auto* burst =
        bubble.transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(burst);
    EXPECT_NEAR(burst->startRotation.x, c.degrees, 1) << "turned away from the hit";
  }
}

TEST(BalloonPiecesTest, ANailClinksOnlyWhereTheCameraHearsIt) {
  // One position on each side of Nail::kHearingDistance. Both outcomes are covered only while that
  // constant is above 0 and at most 9.
  for (float x : {0.0f, 9.0f}) {
    SCOPED_TRACE(x);
    BalloonWorld w;
    w.Place("BalloonTests/Open");
    w.Block({x, -1}, {1, 0.2f});
    auto& nail = w.world->CreateGameObject("Nail");
    nail.transform().SetPosition({x, 1});
    nail.AddComponent<engine::Rigidbody2D>();
    nail.AddComponent<engine::CircleCollider2D>().radius = 0.1f;
    nail.AddComponent<Nail>();
    w.Run(1.2);
    // Compares two truth values, so the far nail must be silent just as the near one must be
    // heard.
    EXPECT_EQ(w.Sounds("SpikeFall") > 0, x < Nail::kHearingDistance);
  }
}

TEST(BalloonPiecesTest, ARisingLesserBalloonKeepsItsPaceAndBurstsOnSharpThings) {
  struct Case {
    const char* tag;
    bool bursts;
  };
  const Case cases[] = {{"bullet", true}, {"spike", true}, {"bomb", true}, {"Untagged", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    BalloonWorld w;
    w.Place("BalloonTests/Open");
    auto& lesser = w.world->CreateGameObject("Hotfix");
    lesser.transform().SetPosition({2, -3});
    auto& rb = lesser.AddComponent<engine::Rigidbody2D>();
    // Without gravity the body would stay at rest, so the rise measured below comes from the
    // component.
    rb.SetGravityScale(0);
    lesser.AddComponent<engine::CircleCollider2D>().radius = 0.3f;
    lesser.AddComponent<BalloonHotfix>();
    // The Ref turns empty once the object is destroyed, while `lesser` and `rb` would dangle.
    // After the final run, only the Ref may be used.
    engine::Ref<engine::GameObject> ref = &lesser;
    w.Frames(3);
    EXPECT_NEAR(rb.velocity().y, BalloonHotfix::kMinRise, 1e-3f) << "never slower";
    // Starts above the upper limit, so the component has to slow the balloon down to kMaxRise.
    rb.SetVelocity({0, 6});
    w.Frames(2);
    EXPECT_NEAR(rb.velocity().y, BalloonHotfix::kMaxRise, 1e-3f) << "never faster";
    // Added only now, so nothing touches the balloon while its speed is measured. The untagged
    // case uses the same block on the same layer, which shows that the tag decides.
    w.Block({2, 0}, {1, 0.2f}, c.tag, "Hazard");
    w.Run(2);
    EXPECT_EQ(!ref, c.bursts);
    EXPECT_EQ(w.Sounds("BalloonBoom") > 0, c.bursts);
  }
}

// Covers both triggers, a bullet and the Explode message, each with isSafe off and on; the flag
// must hold against both.
TEST(BalloonPiecesTest, AFloatingLesserBalloonPopsAtABulletOrWhenToldUnlessItIsSafe) {
  struct Case {
    const char* name;
    bool safe;
    bool byMessage;
    bool pops;
  };
  const Case cases[] = {{"bullet", false, false, true},
                        {"explode message", false, true, true},
                        {"safe, bullet", true, false, false},
                        {"safe, message", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BalloonWorld w;
    w.Place("BalloonTests/Open");
    engine::GameObject* lesser = w.world->Instantiate("Brevik/Parts/LesserBalloon", Vec2{2, 3});
    lesser->GetComponent<SimpleBalloon>()->isSafe = c.safe;
    engine::Ref<engine::GameObject> ref = lesser;
    if (c.byMessage) {
      Send(*lesser, LevelMessage::Explode);
    } else {
      auto& shot = w.Block({2, 4}, {0.1f, 0.1f}, "bullet", "Bullet");
      shot.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
      auto& rb = shot.AddComponent<engine::Rigidbody2D>();
      rb.SetGravityScale(0);
      // The bullet starts 1 unit above the balloon's position and covers that in about 0.17 s, so
      // it has arrived when the 0.2 s run ends.
      rb.SetVelocity({0, -6});
    }
    w.Run(0.2);
    // The balloon must outlast its burst for a moment: at 0.2 s it is marked as exploded but still
    // exists, and by 0.5 s it is gone. The check also guards the use of `lesser` on the next line.
    ASSERT_TRUE(ref);
    EXPECT_EQ(lesser->GetComponent<SimpleBalloon>()->isExplode, c.pops);
    w.Run(0.3);
    EXPECT_EQ(!ref, c.pops) << "gone a moment after it burst";
  }
}

TEST(BalloonPiecesTest, TheMagnetTurnsOnAroundTheRidersBalloon) {
  BalloonWorld w;
  w.WaitAtCheckpoint();
  engine::GameObject* magnet = w.balloon().magnet.Get();
  engine::GameObject* glow = w.balloon().magnetVFX.Get();
  ASSERT_TRUE(magnet && glow);
  EXPECT_FALSE(magnet->activeSelf());
  EXPECT_FALSE(glow->activeSelf());
  BrevikGameMenu menu;  // the menu's magnet button reaches the rider through the level
  menu.ActivateCharacterMagnet();
  // Stricter than the activeSelf checks above: the parents must be active as well, so the magnet
  // is really on in the scene.
  EXPECT_TRUE(magnet->activeInHierarchy());
  EXPECT_TRUE(glow->activeInHierarchy());
}

TEST(BalloonPiecesTest, RoomTicksShowOnlyTheRoomTheEventNames) {
  BalloonWorld w;
  auto& row = w.world->CreateGameObject("Ticks");
  std::vector<engine::GameObject*> ticks;
  auto& ui = row.AddComponent<LevelProgressUI>();
  for (int i = 0; i < 3; ++i) {
    auto& tick = w.world->CreateGameObject("Tick" + std::to_string(i), &row.transform());
    ui.imgCheck.push_back(&tick.AddComponent<engine::Image>());
    ticks.push_back(&tick);
  }
  // The frame runs after imgCheck is filled, so the component first updates with its full list of
  // ticks.
  w.Frames(1);
  auto shown = [&] {
    std::string s;
    for (auto* t : ticks) s += t->activeSelf() ? '1' : '0';
    return s;
  };
  // One digit per tick in room order, so "100" means that only room 0 is marked, before any event
  // has been posted.
  EXPECT_EQ(shown(), "100");
  auto* channel = w.world->Get<game::EventDispatcher>();
  ASSERT_TRUE(channel);
  channel->Post(game::EventID::ActiveRoom, 2);
  EXPECT_EQ(shown(), "001");
  // An event posted while the row is hidden is lost, not kept for later: showing the row again
  // leaves room 2 marked. The last post proves that listening has resumed.
  row.SetActive(false);
  channel->Post(game::EventID::ActiveRoom, 1);
  row.SetActive(true);
  EXPECT_EQ(shown(), "001") << "not listening while hidden";
  channel->Post(game::EventID::ActiveRoom, 1);
  EXPECT_EQ(shown(), "010");
}

TEST(BalloonPiecesTest, TheHudFadesItsProgressBoardAtTheFirstTap) {
  // The board sits over the top of the room where the helicopter waits: the menu must know it
  // (and its fading group) to take it away once play begins.
  BalloonWorld w;
  auto loaded = w.world->resources().Instantiate("ui/MainUI/BrevikMenu");
  ASSERT_TRUE(loaded.ok()) << loaded.error().Describe();
  auto* menu = loaded.value()->GetComponent<BrevikGameMenu>();
  ASSERT_TRUE(menu);
  // The test sets neither reference itself; both must be filled in by instantiating the menu.
  EXPECT_TRUE(menu->boardLevelProgress);
  EXPECT_TRUE(menu->levelProgressGroup);
}
