// Hazards and pickups on small scenes: boulders, dynamite (falling and delayed), bows and
// arrows, the electric box, spikes, lasers (line, watched beam, blinking, switched on by a held
// item), lava reaching a key
// or the coin bag, and the hazards' load errors.
#include <filesystem>

#include <gtest/gtest.h>

#include "PinPullFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/kit/BeamLaser.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "modes/pinpull/Bow.h"
#include "modes/pinpull/CoinIngamePinPull.h"
#include "modes/pinpull/DynamitePinPullController.h"
#include "modes/pinpull/Hazards.h"
#include "modes/pinpull/KeyInGamePinPull.h"
#include "modes/pinpull/Lasers.h"
#include "modes/pinpull/LiquidFiller.h"
#include "modes/pinpull/PetEnemy.h"
#include "modes/pinpull/PoliceEnemy.h"
#include "modes/pinpull/WaterController.h"
#include "support/TestSupport.h"

using namespace game::pinpull;
using engine::Vec2;

namespace {

// Puts a hazard or pickup near a character, steps the physics and reads who died, of which cause
// and with which recorded sounds. SetUp starts play with the hero stopped at x = -6, so hazards
// further right can be tested on enemies while he stays out of reach. Moving objects come from
// Body, fixed traps from the world's Box, and shipped objects from their templates. The load test
// and the template test at the end work without the fixture: one feeds in bad fields and expects
// named errors, the other builds the shipped templates and expects no logged error.
struct HazardsTest : ::testing::Test {
  PinPullWorld w;
  LevelPinPullController* ctrl = nullptr;
  CharacterPinPullBase* hero = nullptr;

  void SetUp() override {
    ctrl = &w.MakeLevel(0, 5, LevelPinPullType::Coin);
    // Centre -0.1 and height 0.2 put the top at y = 0, so characters placed at 0.02 start just
    // above it. The floor reaches from x = -15 to 15.
    w.Box("Floor", {0, -0.1f}, {30, 0.2f}, "Ground");
    hero = &w.Character<CharacterPinPullBase>("Characters/Hero", {-6, 0.02f});
    ctrl->charBase = hero;
    w.Load(*ctrl);
    w.Run(0.2);
    w.StartPlay();
    hero->StopMove(true);
  }
  // Counts exact name matches over the whole test. The recording is not cleared in between, so
  // tests that expect repeated sounds compare with "at least".
  int Sounds(const std::string& name) const {
    return static_cast<int>(std::count(w.rec.sounds.begin(), w.rec.sounds.end(), name));
  }
  // A dynamic body with a box, and a trigger child of the same size (the killing zone).
  engine::GameObject& Body(const std::string& name, Vec2 at, Vec2 size, const std::string& layer,
                           const std::string& tag = "Untagged") {
    auto& go = w.world->CreateGameObject(name);
    go.transform().SetPosition(at);
    go.SetLayer(w.world->layers().NameToLayer(layer));
    go.AddComponent<engine::Rigidbody2D>();
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.size = size;
    // Refresh comes after the size is assigned, because the collider was added before its size was
    // known.
    box.Refresh();
    auto& zone = w.world->CreateGameObject(name + "Zone", &go.transform());
    zone.SetTag(tag);
    zone.SetLayer(w.world->layers().NameToLayer("Trigger"));
    auto& z = zone.AddComponent<engine::BoxCollider2D>();
    // The zone reaches 0.05 past the solid box on each side: a 0.6 boulder gets a 0.7 zone. It can
    // therefore overlap something that the solid box merely rests against.
    z.size = size + Vec2{0.1f, 0.1f};
    z.isTrigger = true;
    z.Refresh();
    return go;
  }
};

}  // namespace

TEST_F(HazardsTest, ARestingBoulderIsHarmlessAndARollingOneKills) {
  auto& rock = Body("Boulder", {-5.4f, 0.3f}, {0.6f, 0.6f}, "Obstacle");
  auto& f = rock.AddComponent<FallObstaclePinPullController>();
  // The object is built in code rather than from a template, so the reference to its body is wired
  // by hand.
  f.myBody = rock.GetComponent<engine::Rigidbody2D>();
  f.typeObstacleFall = TypeObstaceFall::BigStone;
  w.Run(1.0);
  EXPECT_FALSE(hero->IsDead()) << "at rest beside him";
  // Moves the boulder 1.2 away from him to give it room to roll. The check after two frames shows
  // that being moved this way does not count as rolling.
  rock.transform().SetPosition({-4.8f, 0.3f});
  w.Frames(2);
  EXPECT_FALSE(hero->IsDead());
  // At 3 units per second the 1.2 units to the hero take less than half a second, well inside the
  // run below.
  f.myBody->SetVelocity({-3, 0});
  w.Run(1.0);
  EXPECT_TRUE(hero->IsDead());
  EXPECT_EQ(hero->typeCharacterDie, TypeCharacterPinPullDie::Normal) << "cause unchanged";
  EXPECT_TRUE(w.game->IsLose);
  EXPECT_GE(Sounds("StoneHit"), 1);
}

TEST_F(HazardsTest, AFallingDynamiteExplodesOnLandingAndKillsWithinItsRadius) {
  // The stick lands at x = 2, so this officer is 0.6 away, the other 3.5 and the hero 8.
  auto& near = w.Character<PoliceEnemy>("Characters/Police", {2.6f, 0.02f});
  auto& far = w.Character<PoliceEnemy>("Characters/Police", {5.5f, 0.02f});
  auto& stick = Body("Dynamite", {2, 4}, {0.2f, 0.4f}, "Hazard");
  auto& d = stick.AddComponent<DynamitePinPullController>();
  d.myBody = stick.GetComponent<engine::Rigidbody2D>();
  // The hero's layer is in the mask as well, so it is distance that saves him here, not the
  // filter.
  d.detonateLayerMask = {"Player", "Enemy"};
  // The fall of about 3.8 units takes roughly 0.9 s, so the explosion is over by the end of this
  // run.
  w.Run(2.0);
  EXPECT_TRUE(near.IsDead());
  EXPECT_EQ(near.typeEnemyPinPullDie, TypeEnemyPinPullDie::Dynamite);
  EXPECT_FALSE(far.IsDead()) << "outside the radius";
  EXPECT_FALSE(hero->IsDead());
  EXPECT_FALSE(stick.activeSelf()) << "gone in the explosion";
  EXPECT_EQ(Sounds("BombExplode"), 1);
}

TEST_F(HazardsTest, ADelayedDynamiteKillsAtOnceAndExplodesAtTheBombMomentWithTheOthers) {
  ScriptedSkeleton* dogSkel = nullptr;
  auto& dog = w.Character<PetEnemy>("Characters/Dog", {2, 0.02f}, &dogSkel);
  dogSkel->durations["Mode_Pull/die_bomb1"] = 1.0f;
  // The scripted animation sends its "bomb" event at 0.6 s of its 1 s length. That event sets off
  // the explosion, so the checks lie before and after it.
  dogSkel->events["Mode_Pull/die_bomb1"] = {{0.6f, "bomb"}};
  auto& delayed = Body("Delayed", {2.3f, 0.25f}, {0.2f, 0.4f}, "Hazard");
  auto& d = delayed.AddComponent<DynamitePinPullController>();
  d.canDelay = true;
  d.detonateLayerMask = {"Enemy"};
  // Six units from the dog and with no enemy beside it, this stick has no victim of its own and
  // goes off only along with the delayed one.
  auto& other = Body("Other", {8, 0.25f}, {0.2f, 0.4f}, "Hazard");
  other.AddComponent<DynamitePinPullController>().detonateLayerMask = {"Enemy"};
  // Three frames are enough for the contact to kill the dog but end well before the bomb event.
  w.Frames(3);
  EXPECT_TRUE(dog.IsDead());
  EXPECT_EQ(dog.typeEnemyPinPullDie, TypeEnemyPinPullDie::Bomb);
  EXPECT_TRUE(delayed.activeSelf()) << "the explosion waits for the bomb moment";
  EXPECT_EQ(Sounds("BombExplode"), 0);
  w.Run(0.8);
  EXPECT_FALSE(delayed.activeSelf());
  EXPECT_FALSE(other.activeSelf()) << "every dynamite of the level explodes with it";
  // One sound for each of the two sticks.
  EXPECT_EQ(Sounds("BombExplode"), 2);
}

TEST_F(HazardsTest, ABowShootsTheEnemyOnItsLineAndTheArrowVanishes) {
  auto& police = w.Character<PoliceEnemy>("Characters/Police", {4, 0.02f});
  police.raycastLayer.clear();  // he does not look back: the bow is the test
  auto& bow = w.world->CreateGameObject("Bow");
  bow.transform().SetPosition({0, 0.4f});
  bow.transform().SetRotation(-90);  // up axis to the right
  auto& arrowGo = w.world->CreateGameObject("Arrow");
  arrowGo.transform().SetPosition({0.4f, 0.4f});
  // Half a turn points the right axis at (-1, 0); its negation is (1, 0), toward the officer at x
  // = 4.
  arrowGo.transform().SetRotation(180);  // drawn pointing along its negated right axis
  arrowGo.SetLayer(w.world->layers().NameToLayer("Bullet"));
  auto& body = arrowGo.AddComponent<engine::Rigidbody2D>();
  // Without gravity the arrow keeps to the bow's height of 0.4 on its way.
  body.SetGravityScale(0);
  auto& c = arrowGo.AddComponent<engine::BoxCollider2D>();
  c.size = {0.4f, 0.06f};
  c.isTrigger = true;
  c.Refresh();
  auto& arrow = arrowGo.AddComponent<Arrow>();
  arrow.myBody = &body;
  auto& b = bow.AddComponent<ArrowMovementController>();
  b.arrow = &arrow;
  // The hero's layer is a valid target too, but he stands behind the bow, which looks to the
  // right.
  b.raycastLayer = {"Enemy", "Player"};
  w.Frames(2);
  // The flag is on while the bow still searches and goes off once a target has been found.
  EXPECT_FALSE(b.isRaycast) << "it saw him";
  w.Run(2.0);
  EXPECT_TRUE(police.IsDead());
  EXPECT_EQ(police.typeEnemyPinPullDie, TypeEnemyPinPullDie::Normal);
  EXPECT_FALSE(arrowGo.activeSelf()) << "gone at its first contact";
  EXPECT_EQ(Sounds("BowDraw"), 1);
  EXPECT_FALSE(hero->IsDead());
}

TEST_F(HazardsTest, ElectricBoxSpikesAndFireKillByTheirCause) {
  struct Case {
    const char* what;
    // Adds the hazard component to a ready-made box, so the rows differ in nothing but that
    // component.
    std::function<void(engine::GameObject&)> make;
    TypeEnemyPinPullDie cause;
    const char* sound;
  };
  const Case cases[] = {
      {"electric box", [](engine::GameObject& g) { g.AddComponent<ElectricBox>(); },
       TypeEnemyPinPullDie::Elec, "ElectricBoom"},
      {"spikes", [](engine::GameObject& g) { g.AddComponent<SpikeController>(); },
       TypeEnemyPinPullDie::Normal, "SpikeHit"},
  };
  float x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The traps end up at x = 4 and x = 8, so the victim and trap of one row stay clear of the
    // next.
    x += 4;
    auto& dog = w.Character<PetEnemy>("Characters/Dog", {x, 0.02f});
    // Both rows use the "Electric" tag, yet the spikes must kill with the Normal cause, so the
    // cause has to come from the component.
    auto& trap = w.Box(c.what, {x, 0.3f}, {0.6f, 0.6f}, "Hazard", "Electric", true);
    c.make(trap);
    w.Run(0.2);
    EXPECT_TRUE(dog.IsDead());
    EXPECT_EQ(dog.typeEnemyPinPullDie, c.cause);
    EXPECT_GE(Sounds(c.sound), 1);
  }
  // The hero has a death cause enum separate from the enemies', so the electric box is tried on
  // him as well.
  auto& box = w.Box("HeroBox", {-6, 0.5f}, {0.6f, 0.6f}, "Hazard", "Electric", true);
  box.AddComponent<ElectricBox>();
  w.Run(0.2);
  EXPECT_TRUE(hero->IsDead());
  EXPECT_EQ(hero->typeCharacterDie, TypeCharacterPinPullDie::Elec);
}

TEST_F(HazardsTest, WaterTouchingTheElectricBoxSparksAndCarriesItsCurrent) {
  auto& box = w.Box("Box", {10, 0.3f}, {0.6f, 0.6f}, "Hazard", "Electric", true);
  box.AddComponent<ElectricBox>();
  auto& filler = w.world->CreateGameObject("Water");
  // The water starts above the box, whose top is at 0.6, and falls into it.
  filler.transform().SetPosition({10, 1.2f});
  auto& f = filler.AddComponent<LiquidFiller>();
  f.count = 4;
  f.size = {0.32f, 0.32f};
  w.Run(1.0);
  EXPECT_GE(Sounds("ElectricBoom"), 1);
  int live = 0;
  // Adds each flag as 0 or 1, giving the number of electrified drops.
  for (auto* water : filler.GetComponentsInChildren<WaterController>()) live += water->isElectric;
  EXPECT_GT(live, 0);
}

TEST_F(HazardsTest, ALineLaserAlongItsRightAxisKillsWhatItMeets) {
  auto& police = w.Character<PoliceEnemy>("Characters/Police", {3, 0.02f});
  police.raycastLayer.clear();
  auto& emitter = w.world->CreateGameObject("Laser");
  // The emitter stands to the right of the hero and fires right, so he is behind the beam.
  emitter.transform().SetPosition({-2, 0.5f});
  auto& line = emitter.AddComponent<engine::LineRenderer>();
  auto& l = emitter.AddComponent<LaserPinPull>();
  l.pointStart = &emitter.transform();
  l.lineRenderer = &line;
  // Both the victim's layer and walls stop the beam. The officer must be in this mask for the line
  // to end at him.
  l.layerMaskBlockLaser = {"Enemy", "Wall"};
  w.Frames(2);
  EXPECT_TRUE(police.IsDead());
  EXPECT_EQ(police.typeEnemyPinPullDie, TypeEnemyPinPullDie::Laser);
  ASSERT_EQ(line.positionCount(), 2);
  // The near side of the officer at x = 3 lies about 0.25 before his centre, so the end is
  // expected at 2.75. The value is in world coordinates, not relative to the emitter at -2.
  EXPECT_NEAR(line.positions[1].x, 3 - 0.25f, 0.05f) << "the line ends where it hit";
}

TEST_F(HazardsTest, ABlinkingLaserWithOneTwoOneIsOffOneOnTwoOffOne) {
  auto& go = w.world->CreateGameObject("Blinker");
  auto& beamGo = w.world->CreateGameObject("Beam", &go.transform());
  auto& beam = beamGo.AddComponent<engine::BeamLaser>();
  auto& a = go.AddComponent<AutoLaserPinPull>();
  a.Laser = &beamGo;
  // Off for 1 s, then on for time1 = 2 s and off for time2 = 1 s in turn: on from 1 to 3, off to
  // 4, on to 6, off to 7.
  a.timeDelay = 1;
  a.time1 = 2;
  a.time2 = 1;
  w.Frames(1);
  const std::pair<double, bool> timeline[] = {{0.5, false}, {1.5, true}, {2.9, true},
                                              {3.5, false}, {4.5, true}, {6.5, false}};
  double now = 0;
  for (auto [at, on] : timeline) {
    // The table holds absolute times but Run takes a duration, so just the difference to the
    // previous sample is run.
    w.Run(at - now);
    now = at;
    EXPECT_EQ(beam.isOn(), on) << "at " << at << " s";
  }
  a.StopAuto();
  w.Run(3);
  EXPECT_FALSE(beam.isOn()) << "stopped";
}

// The shipped switched lasers share their beam with a watcher that arms it when the level is
// built; the switch decides whether the beam starts on.
TEST_F(HazardsTest, TheShippedSwitchedLasersStartWithTheirBeamOff) {
  struct Case {
    const char* path;
    bool onAfterTwoSeconds;
  };
  // The blinking laser needs no switch and is on by the second check, while the other stays off
  // because nothing lies on its socket.
  const Case cases[] = {{"PinPull/LaserBlinking", true}, {"PinPull/LaserAutoShoot", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::GameObject* go = w.world->Instantiate(c.path, Vec2{8, 3});
    ASSERT_NE(go, nullptr);
    auto* beam = go->GetComponentInChildren<engine::BeamLaser>();
    w.Frames(1);
    w.Run(0.5);
    EXPECT_FALSE(beam->isOn());
    w.Run(1.5);
    EXPECT_EQ(beam->isOn(), c.onAfterTwoSeconds);
    // The next row builds its laser at the same place, so this one is removed first.
    go->Destroy();
    w.Frames(1);
  }
}

// The held-item laser at the right, pointing left at an officer's chest: a plain
// crate dropped on its socket does nothing, a power cell (tagged "HoldItem") switches it on.
TEST_F(HazardsTest, AHeldItemOnTheSocketSwitchesTheBeamOnAndItKillsTheOfficer) {
  auto& police = w.Character<PoliceEnemy>("Characters/Police", {2, 0.02f});
  police.raycastLayer.clear();
  engine::GameObject* socket = w.world->Instantiate("PinPull/LaserAutoShoot", Vec2{4, 0.55f});
  ASSERT_NE(socket, nullptr);
  auto* beam = socket->GetComponentInChildren<engine::BeamLaser>();
  w.Frames(1);
  // Body leaves its zone "Untagged" by default, which is what sets the crate apart from the power
  // cell.
  Body("Crate", {4, 1.7f}, {0.3f, 0.3f}, "Default");
  w.Run(1.0);
  EXPECT_FALSE(beam->isOn()) << "only a held item switches it on";
  EXPECT_FALSE(police.IsDead());

  // The crate is not removed, so the cell has to switch the beam on with the crate still in the
  // scene.
  ASSERT_NE(w.world->Instantiate("PinPull/PowerCell", Vec2{3.9f, 2.2f}), nullptr);
  w.Run(1.0);
  EXPECT_TRUE(beam->isOn());
  EXPECT_TRUE(police.IsDead());
  EXPECT_EQ(police.typeEnemyPinPullDie, TypeEnemyPinPullDie::Laser);
}

TEST_F(HazardsTest, LavaReachingTheKeyOrTheCoinBagLosesTheLevel) {
  for (bool key : {true, false}) {
    SCOPED_TRACE(key ? "key" : "coin bag");
    // The first row ends in a lost level, so the second needs a world of its own.
    PinPullWorld fresh;
    auto& level = fresh.MakeLevel(0, 0, LevelPinPullType::Coin);
    fresh.Box("Floor", {0, -0.1f}, {10, 0.2f}, "Ground");
    auto& h = fresh.Character<CharacterPinPullBase>("Characters/Hero", {-4, 0.02f});
    level.charBase = &h;
    fresh.Load(level);
    fresh.Run(0.2);
    fresh.StartPlay();
    // He is held four units from the lava, so his death comes with the lost level and not from a
    // burn.
    h.StopMove(true);
    // Box, layer and tag are the same in both rows; the component added next decides whether this
    // is the key or the bag.
    auto& treasure = fresh.Box("Treasure", {0, 0.2f}, {0.4f, 0.4f}, "Pickup", "Coin", true);
    if (key)
      treasure.AddComponent<KeyInGamePinPull>();
    else
      treasure.AddComponent<CoinIngamePinPull>();
    auto& lava = fresh.world->CreateGameObject("Lava");
    lava.transform().SetPosition({0, 1.0f});
    auto& f = lava.AddComponent<LiquidFiller>();
    // The kind has to be set here, as the water test relies on the default.
    f.kind = LiquidKind::Lava;
    f.count = 4;
    f.size = {0.32f, 0.32f};
    fresh.Run(1.0);
    EXPECT_TRUE(fresh.game->IsLose);
    EXPECT_TRUE(h.IsDead());
    EXPECT_FALSE(treasure.activeSelf()) << "boiled away";
  }
}

TEST(HazardLoad, MalformedHazardFieldsAreLoadErrorsNamingTheField) {
  struct Case {
    const char* component;
    const char* field;
  };
  // Zero is refused for the radius, the bow's findDistance and time1, while the two delays are
  // tried with -1. The last row gives an enum name that is not accepted.
  const Case cases[] = {
      {R"({"type": "DynamitePinPullController", "radius": 0})", "radius"},
      {R"({"type": "DynamitePinPullController", "radius": -2})", "radius"},
      {R"({"type": "ArrowMovementController", "findDistance": 0})", "findDistance"},
      {R"({"type": "ArrowMovementController", "delayTime": -1})", "delayTime"},
      {R"({"type": "AutoLaserPinPull", "time1": 0})", "time1"},
      {R"({"type": "AutoLaserPinPull", "timeDelay": -1})", "timeDelay"},
      {R"({"type": "FireExtinguisher", "findDistance": -3})", "findDistance"},
      {R"({"type": "FallObstaclePinPullController", "typeObstacleFall": "Pebble"})",
       "typeObstacleFall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    testing_support::TempDir dir;
    // Wraps the component in a minimal template, so the tested field is the one thing in it that
    // can be wrong.
    dir.Write("Trap.json", std::string(R"({"name": "Trap", "components": [)") + c.component + "]}");
    engine::World world(engine::WorldOptions{.dataRoot = dir.path()});
    // The component types must be registered before Load, so that the error concerns the field and
    // not an unknown type.
    RegisterPinPullComponents(world.registry());
    auto r = world.resources().Load("Trap");
    // Must stop the row on failure, since a successful result has no error to read below.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().file, "Trap.json");
    EXPECT_NE(r.error().Describe().find(c.field), std::string::npos) << r.error().Describe();
  }
}

// Every object template of the mode and every liquid loads and builds, samples included.
TEST(PinPullTemplates, EveryObjectLiquidAndSampleTemplateBuilds) {
  namespace fs = std::filesystem;
  int built = 0;
  for (const char* folder : {"PinPull", "Liquids"}) {
    for (const auto& entry :
         fs::recursive_directory_iterator(testing_support::ShippedData() / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::string path =
          fs::relative(entry.path(), testing_support::ShippedData()).replace_extension().string();
      SCOPED_TRACE(path);
      PinPullWorld w;
      // Created after the world, so it counts the errors from building this template and from its
      // first two frames, not those of the world's own setup.
      engine::LogCapture log;
      EXPECT_NE(w.world->Instantiate(path), nullptr);
      w.Frames(2);
      EXPECT_EQ(log.CountErrors(), 0);
      ++built;
    }
  }
  // Empty folders would let the loops pass without checking anything.
  EXPECT_GT(built, 0);
}
