// Liquids on small scenes: water and lava turning to stone and the stone spreading,
// electricity spreading through connected water and killing, impact sounds, gas and the mask,
// fire and the extinguisher, a sealed chamber that never leaks, and the filler's load errors.
#include <gtest/gtest.h>

#include "PinPullFixture.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/FireController.h"
#include "modes/pinpull/FireExtinguisher.h"
#include "modes/pinpull/GasController.h"
#include "modes/pinpull/LavaController.h"
#include "modes/pinpull/LiquidFiller.h"
#include "modes/pinpull/PetEnemy.h"
#include "modes/pinpull/WaterController.h"
#include "support/TestSupport.h"

using namespace game::pinpull;
using engine::Vec2;

namespace {

// SetUp starts play before a test body runs, so the scenery, liquids and characters of these tests
// join a level that is already loaded and running.
struct LiquidsTest : ::testing::Test {
  PinPullWorld w;
  LevelPinPullController* ctrl = nullptr;

  void SetUp() override {
    ctrl = &w.MakeLevel(0, 0, LevelPinPullType::Coin);
    w.Load(*ctrl);
    w.Run(0.2);
    w.StartPlay();
  }

  // An open-topped box of walls: floor at `floorY`, inner width `width`, walls `height` high.
  void Cup(float cx, float floorY, float width, float height) {
    // The inner faces of the walls end up exactly `width` apart: for cx 0 and width 1.6 the walls
    // are centred at -0.9 and 0.9 and are 0.2 thick, which puts the faces at -0.8 and 0.8. The
    // floor reaches 0.2 further on each side, to -1 and 1, and so closes the bottom under the
    // walls too.
    w.Box("Floor", {cx, floorY - 0.1f}, {width + 0.4f, 0.2f}, "Ground");
    w.Box("WallL", {cx - width / 2 - 0.1f, floorY + height / 2}, {0.2f, height}, "Wall");
    w.Box("WallR", {cx + width / 2 + 0.1f, floorY + height / 2}, {0.2f, height}, "Wall");
  }
  // Fills a box centred at `at` with `count` particles of `kind`.
  std::vector<Unit*> Fill(LiquidKind kind, int count, Vec2 at, Vec2 size, int electrified = 0) {
    auto& go = w.world->CreateGameObject("Filler");
    go.transform().SetPosition(at);
    auto& f = go.AddComponent<LiquidFiller>();
    f.kind = kind;
    f.count = count;
    f.size = size;
    f.electrified = electrified;
    // The filler places its particles while the world runs, so its fields are set before this
    // frame and the children are collected after it.
    w.Frames(1);
    std::vector<Unit*> units;
    for (auto& c : go.GetComponentsInChildren<Unit>()) units.push_back(c);
    // An ASSERT would need a void function; with EXPECT a wrong count is recorded and the caller
    // carries on with the particles found.
    EXPECT_EQ(static_cast<int>(units.size()), count) << "the filler placed them all";
    return units;
  }
  // Two settled pools of 20 in cups side by side, apart: the one at x = 0 and the other.
  std::pair<std::vector<Unit*>, std::vector<Unit*>> TwoPools(LiquidKind kind) {
    // With outer walls ending at x = 1 and starting at x = 3, the cups stand 2 units apart, so
    // nothing can pass from pool to pool by touch.
    Cup(0, 0, 1.6f, 1);
    Cup(4, 0, 1.6f, 1);
    auto pool = Fill(kind, 20, {0, 0.2f}, {1.6f, 0.4f});
    auto other = Fill(kind, 20, {4, 0.2f}, {1.6f, 0.4f});
    w.Run(0.5);
    return {pool, other};
  }
  static int Stones(const std::vector<Unit*>& units) {
    int n = 0;
    for (auto* u : units) n += u->isStone();
    return n;
  }
  int Sounds(const std::string& name) const {
    // The recorder keeps sounds from the start of the test, so a count covers everything heard so
    // far, not just the last Run.
    return static_cast<int>(std::count(w.rec.sounds.begin(), w.rec.sounds.end(), name));
  }
};

}  // namespace

TEST_F(LiquidsTest, WaterPouredOnLavaTurnsBothToStoneWithTheLookATenthLater) {
  // The walls are 3 high because the water starts between 1.4 and 1.8 and has to come down on the
  // lava inside, not beside the cup.
  Cup(0, 0, 1.6f, 3);
  auto lava = Fill(LiquidKind::Lava, 20, {0, 0.2f}, {1.6f, 0.4f});
  w.Run(0.5);
  ASSERT_EQ(Stones(lava), 0) << "lava alone stays lava";
  auto water = Fill(LiquidKind::Water, 20, {0, 1.6f}, {1.6f, 0.4f});
  w.Run(2.0);
  int stoneWater = Stones(water), stoneLava = Stones(lava);
  EXPECT_GT(stoneWater, 0);
  EXPECT_GT(stoneLava, 0);
  // Not all 40 particles have to turn, so the boils are compared with the number that did: 7 of
  // water and 9 of lava would need 16.
  EXPECT_EQ(Sounds("WaterBoiling"), stoneWater + stoneLava) << "one boil per stone particle";
  for (auto* u : water) {
    auto* wc = static_cast<WaterController*>(u);
    // Water that never touched lava or stone may still be liquid and is left out of the checks on
    // looks.
    if (!u->isStone()) continue;
    EXPECT_EQ(u->colliderCheck->gameObject().tag(), "Stone");
    EXPECT_FALSE(wc->waterChildObject->activeSelf());
    EXPECT_TRUE(wc->stoneObject->activeSelf());
    EXPECT_FALSE(u->myCollider->isTrigger) << "stone is solid";
  }

  // The look and the tag change 0.1 s after the particle turned solid and heavy.
  auto more = Fill(LiquidKind::Water, 1, {3, 3}, {0.2f, 0.2f});
  ASSERT_EQ(more.size(), 1u);
  auto* drop = static_cast<WaterController*>(more[0]);
  drop->ChangeStone();
  // The two runs straddle the 0.1 s delay: at 0.05 s the drop is stone but still looks and is
  // tagged like water, and at 0.13 s both have changed.
  w.Run(0.05);
  EXPECT_TRUE(drop->isStone());
  EXPECT_EQ(drop->colliderCheck->gameObject().tag(), "Water");
  EXPECT_TRUE(drop->waterChildObject->activeSelf());
  w.Run(0.08);
  EXPECT_EQ(drop->colliderCheck->gameObject().tag(), "Stone");
  EXPECT_TRUE(drop->stoneObject->activeSelf());
}

TEST_F(LiquidsTest, AStoneOnALavaPoolTurnsTheConnectedPoolAndNotASeparateOne) {
  auto [pool, other] = TwoPools(LiquidKind::Lava);
  auto drop = Fill(LiquidKind::Water, 1, {0, 1.2f}, {0.2f, 0.2f});
  // Turning the drop by hand means the pool meets finished stone and no liquid water, so what is
  // tested is stone spreading from particle to particle. The drop starts above the rim at 1.2 and
  // falls into the cup at x = 0; it is not part of `pool` and does not count towards its stones.
  drop[0]->ChangeStone();
  w.Run(4.0);
  EXPECT_EQ(Stones(pool), static_cast<int>(pool.size())) << "the whole connected pool";
  EXPECT_EQ(Stones(other), 0);
}

TEST_F(LiquidsTest, ElectricitySpreadsThroughConnectedWaterAndKills) {
  auto [pool, other] = TwoPools(LiquidKind::Water);
  // The last argument electrifies this one drop. The 20 particles already in the cup are filled
  // without it, so a charge found on them has come through contact.
  Fill(LiquidKind::Water, 1, {0, 1.0f}, {0.2f, 0.2f}, 1);
  w.Run(2.0);
  auto electrified = [](const std::vector<Unit*>& units) {
    int n = 0;
    for (auto* u : units) n += static_cast<WaterController*>(u)->isElectric;
    return n;
  };
  EXPECT_EQ(electrified(pool), static_cast<int>(pool.size()));
  EXPECT_EQ(electrified(other), 0) << "a separate pool stays harmless";

  // The hero steps into the live pool; then, once he is gone, an enemy.
  auto& hero = w.Character<CharacterPinPullBase>("Characters/Hero", {0, 0.02f});
  // The hero is created after the level was loaded, so the references to him are set by hand.
  ctrl->charBase = &hero;
  w.level->charBase = &hero;
  w.Run(0.3);
  EXPECT_TRUE(hero.IsDead());
  EXPECT_EQ(hero.typeCharacterDie, TypeCharacterPinPullDie::Elec);
  EXPECT_TRUE(w.game->IsLose);
  // The dog is put on the very spot where the hero stood, so the hero is taken out of the scene
  // first.
  hero.gameObject().SetActive(false);
  auto& dog = w.Character<PetEnemy>("Characters/Dog", {0, 0.02f});
  w.Run(0.3);
  EXPECT_TRUE(dog.IsDead());
  EXPECT_EQ(dog.typeEnemyPinPullDie, TypeEnemyPinPullDie::Elec);
  // One blast for the hero and one for the dog, counted together since the recorder is not cleared
  // between them.
  EXPECT_GE(Sounds("ElectricBoom"), 2);
  // The hero's death may have left a blast too, so it is enough that one active blast lies within
  // 0.05 of the height 0.5 above the dog.
  bool blastAbove = false;
  for (auto& go : w.world->objects())
    if (go->name() == "ElectricBlast" && go->activeInHierarchy())
      blastAbove = blastAbove || std::abs(go->transform().position().y -
                                          (dog.transform().position().y + 0.5f)) < 0.05f;
  EXPECT_TRUE(blastAbove) << "the enemy's blast shows 0.5 above him";
}

TEST_F(LiquidsTest, FastWaterPlaysWaterHitAndSlowWaterNothing) {
  w.Box("Floor", {0, -0.1f}, {4, 0.2f}, "Ground");
  Fill(LiquidKind::Water, 1, {-1, 0.12f}, {0.2f, 0.2f});
  w.Run(1.0);
  // This has to be checked before the second drop falls, as the count is never reset. The drops
  // are 2 units apart, so the second lands on the floor and not on the first.
  EXPECT_EQ(Sounds("WaterHit"), 0) << "set down gently";
  Fill(LiquidKind::Water, 1, {1, 2.0f}, {0.2f, 0.2f});
  w.Run(1.5);
  EXPECT_GE(Sounds("WaterHit"), 1) << "landing after a 2 m fall";
}

TEST_F(LiquidsTest, GasKillsTheBareHeroAndEnemiesButNotTheMaskedHero) {
  for (bool mask : {true, false}) {
    SCOPED_TRACE(mask ? "masked" : "bare");
    // Each case gets a world of its own, so a death, a loss or a sound from one cannot show up in
    // the other; the fixture's world `w` takes no part.
    PinPullWorld fresh;
    auto& level = fresh.MakeLevel(0, 1, LevelPinPullType::Coin);
    fresh.Box("Floor", {0, -0.1f}, {12, 0.2f}, "Ground");
    auto& hero = fresh.Character<CharacterPinPullBase>("Characters/Hero", {-3, 0.02f});
    level.charBase = &hero;
    fresh.Load(level);
    fresh.Run(0.2);
    fresh.StartPlay();
    // The mask is given directly, without a pickup, so that the gas alone decides the outcome.
    if (mask) hero.itemType = ItemPinPullType::Mask;
    auto& gas = fresh.world->CreateGameObject("Gas");
    gas.transform().SetPosition({-1, 0.5f});
    auto& f = gas.AddComponent<LiquidFiller>();
    f.kind = LiquidKind::Gas;
    f.count = 12;
    f.size = {0.6f, 0.8f};
    // He walks from x = -3 through the gas, which is filled between -1.3 and -0.7.
    hero.SetMove(true);
    fresh.Run(3.0);
    EXPECT_EQ(hero.IsDead(), !mask);
    if (!mask) {
      EXPECT_EQ(hero.typeCharacterDie, TypeCharacterPinPullDie::Axit);
      // Sounds() reads the fixture's recorder, so the fresh world's own has to be searched here.
      EXPECT_NE(std::find(fresh.rec.sounds.begin(), fresh.rec.sounds.end(), "PlayerDiePoison"),
                fresh.rec.sounds.end());
    }
  }
}

TEST_F(LiquidsTest, GasAndFireKillEnemies) {
  w.Box("Floor", {0, -0.1f}, {12, 0.2f}, "Ground");
  auto& dog = w.Character<PetEnemy>("Characters/Dog", {0, 0.02f});
  Fill(LiquidKind::Gas, 4, {0, 0.4f}, {0.4f, 0.4f});
  w.Run(0.3);
  EXPECT_TRUE(dog.IsDead());
  EXPECT_EQ(dog.typeEnemyPinPullDie, TypeEnemyPinPullDie::Axit);
  // The second dog stands 4 units from the first, away from the gas, so that its death is down to
  // the fire.
  auto& dog2 = w.Character<PetEnemy>("Characters/Dog", {4, 0.02f});
  auto& fire = w.Box("Fire", {4, 0.4f}, {0.5f, 0.6f}, "Hazard", "Fire", true);
  fire.AddComponent<FireController>();
  w.Run(0.3);
  EXPECT_TRUE(dog2.IsDead());
  // Death by fire is reported as Larva; there is no separate fire value checked here.
  EXPECT_EQ(dog2.typeEnemyPinPullDie, TypeEnemyPinPullDie::Larva);
}

TEST_F(LiquidsTest, TheExtinguisherPutsOutTheFireItSpotsThenLeaves) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "facing right");
    PinPullWorld fresh;
    auto& holder = fresh.world->CreateGameObject("Campfire");
    holder.transform().SetPosition({mirrored ? -3.0f : 3.0f, 0});
    // The flame spans y from -0.18 to 0.42 and so covers y = 0, the height at which the
    // extinguisher stands.
    auto& flame =
        fresh.Box("Flame", {mirrored ? -3.0f : 3.0f, 0.12f}, {0.5f, 0.6f}, "Hazard", "Fire", true);
    // The flame hangs under the campfire because the extinguisher switches off the holder, and
    // that is what the checks below look at.
    flame.transform().SetParent(&holder.transform(), true);
    flame.AddComponent<FireController>();
    auto& ex = fresh.world->CreateGameObject("Extinguisher");
    // A negative x scale turns the extinguisher round, so it has to spot a fire at x = -3 instead
    // of 3.
    if (mirrored) ex.transform().SetLocalScale({-1, 1});
    auto& smoke = fresh.world->CreateGameObject("Smoke", &ex.transform());
    smoke.SetActive(false);
    auto& e = ex.AddComponent<FireExtinguisher>();
    e.raycastLayer = {"Hazard"};
    e.smoke = &smoke;
    fresh.Frames(2);
    // isRaycast goes false once a fire has been found, so false is the success here.
    EXPECT_FALSE(e.isRaycast) << "spotted";
    EXPECT_TRUE(smoke.activeSelf());
    // The runs bracket both delays: the fire still burns at about 1.9 s, is out by 2.1 s, and the
    // extinguisher itself is gone by 3.1 s.
    fresh.Run(1.9);
    EXPECT_TRUE(holder.activeSelf()) << "still burning before 2 s";
    fresh.Run(0.2);
    EXPECT_FALSE(holder.activeSelf()) << "out after 2 s";
    EXPECT_FALSE(smoke.activeSelf());
    EXPECT_TRUE(ex.activeSelf());
    fresh.Run(1.0);
    EXPECT_FALSE(ex.activeSelf()) << "gone 1 s later";
  }
}

// Stirred by a pin sliding back and forth inside it, a sealed chamber keeps every particle
// for a minute of play.
TEST_F(LiquidsTest, NoParticleLeavesASealedChamber) {
  const float width = 2.4f, height = 2.0f;
  Cup(0, 0, width, height);
  w.Box("Lid", {0, height + 0.1f}, {width + 0.4f, 0.2f}, "Ground");
  // The particles fill the full width from the floor up to 1.6, which leaves 0.4 free under the
  // lid for them to be stirred into.
  auto water = Fill(LiquidKind::Water, 150, {0, 0.8f}, {width, 1.6f});
  ASSERT_EQ(water.size(), 150u);
  auto& pin = w.Box("Stirrer", {-0.6f, 0.3f}, {0.6f, 0.12f}, "Pin", "StickBarrie");
  auto& body = pin.AddComponent<engine::Rigidbody2D>();
  // A kinematic body keeps the velocity it is given, so the water cannot slow the pin or push it
  // aside.
  body.bodyType = engine::RigidbodyType2D::Kinematic;
  w.Frames(1);
  int inside = 0;
  for (double t = 0; t < 60; t += 0.5) {
    // The sign flips once a second: t = 0 and 0.5 move right, 1.0 and 1.5 move left. At 1.2 units
    // per second the pin's centre goes from -0.6 to 0.6 and back, and its ends stay within -0.9
    // and 0.9, clear of the walls at -1.2 and 1.2.
    body.SetVelocity({std::fmod(t, 2.0) < 1.0 ? 1.2f : -1.2f, 0});
    w.Run(0.5);
  }
  for (auto* u : water) {
    Vec2 p = u->transform().position();
    // A particle counts as inside by its centre, so one that has sunk past the face of a wall, the
    // floor or the lid is a leak.
    inside += std::abs(p.x) < width / 2 && p.y > 0 && p.y < height;
  }
  EXPECT_EQ(inside, 150);
}

TEST(LiquidFillerLoad, MalformedFillersAreLoadErrorsNamingTheField) {
  struct Case {
    const char* fields;
    const char* field;
  };
  // A row breaks one rule and names the field that must be blamed. 500 particles are a valid
  // number in themselves but too many for a 1 by 1 box, and `electrified` is refused on lava
  // although water accepts it.
  const Case cases[] = {
      {R"("kind": "Water", "count": -1)", "count"},
      {R"("kind": "Mud", "count": 3)", "kind"},
      {R"("kind": "Water", "count": 3, "radius": 0)", "radius"},
      {R"("kind": "Water", "count": 3, "size": [0, 1])", "size"},
      {R"("kind": "Water", "count": 500, "size": [1, 1])", "count"},
      {R"("kind": "Lava", "count": 3, "electrified": 1)", "electrified"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    testing_support::TempDir dir;
    dir.Write("Chamber.json", std::string(R"({"name": "Chamber", "components": [)") +
                                  R"({"type": "LiquidFiller", )" + c.fields + "}]}");
    engine::World world(engine::WorldOptions{.dataRoot = dir.path()});
    // The template names LiquidFiller as a component type, so the types are registered before it
    // is loaded.
    RegisterPinPullComponents(world.registry());
    auto r = world.resources().Load("Chamber");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().file, "Chamber.json");
    // The error has to lead to the component by its JSON path and to the field by its text, so
    // that a level's author can find the mistake.
    EXPECT_NE(r.error().jsonPath.find("/components/0"), std::string::npos) << r.error().jsonPath;
    EXPECT_NE(r.error().Describe().find(c.field), std::string::npos) << r.error().Describe();
    EXPECT_EQ(world.objects().size(), 0u) << "nothing is placed";
  }
}
