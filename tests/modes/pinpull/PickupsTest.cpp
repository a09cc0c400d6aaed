// The chest and the balloon on small scenes built from their shipped templates: opening, the
// coins it releases and the chest reward, lava before and after opening, turning upright; the
// balloon carrying the hero to its target, and a balloon with nowhere to go.
#include <gtest/gtest.h>

#include "PinPullFixture.h"
#include "engine/core/Resources.h"
#include "modes/pinpull/BalloonPinPull.h"
#include "modes/pinpull/ChestIngamePinPullController.h"
#include "modes/pinpull/ChestState.h"
#include "modes/pinpull/LiquidFiller.h"
#include "support/TestSupport.h"

using namespace game::pinpull;
using engine::Vec2;

namespace {

// The hero is linked to the level before it loads and is halted at x = -4 once play has begun.
// Tests place their objects to his right on the long floor and call SetMove(true) when he should
// walk to them.
struct PickupsTest : ::testing::Test {
  PinPullWorld w;
  LevelPinPullController* ctrl = nullptr;
  CharacterPinPullBase* hero = nullptr;
  ScriptedSkeleton* heroSkeleton = nullptr;

  void SetUp() override {
    ctrl = &w.MakeLevel(0, 0, LevelPinPullType::Coin);
    w.Box("Floor", {0, -0.1f}, {30, 0.2f}, "Ground");
    hero = &w.Character<CharacterPinPullBase>("Characters/Hero", {-4, 0.02f}, &heroSkeleton);
    ctrl->charBase = hero;
    w.Load(*ctrl);
    w.Run(0.2);
    w.StartPlay();
    hero->StopMove(true);
  }
  int Count(const std::vector<std::string>& v, const std::string& s) const {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
  // The shipped chest with a scripted skeleton whose "open" moment comes 0.3 s in.
  ChestIngamePinPullController& Chest(Vec2 at) {
    // The shipped template must have a child named Look and a ChestIngamePinPullController on its
    // root, since both are used without a check.
    engine::GameObject* go = w.world->Instantiate("PinPull/Chest", at);
    auto& skel = go->transform().Find("Look")->gameObject().AddComponent<ScriptedSkeleton>();
    skel.events["open"] = {{0.3f, "open"}};
    return *go->GetComponent<ChestIngamePinPullController>();
  }
  bool CoinsShown(ChestIngamePinPullController& chest) const {
    // A chest whose coins reference is null counts as showing none.
    return chest.coins && chest.coins->activeSelf();
  }
};

}  // namespace

TEST_F(PickupsTest, TheHeroOpensTheChestAndItsCoinsBringTheChestReward) {
  auto& chest = Chest({-2, 0.02f});
  w.Run(0.5);
  EXPECT_FALSE(CoinsShown(chest)) << "the coins wait inside";
  hero->SetMove(true);
  w.Run(1.2);
  // canCheck turns false when the hero reaches the chest, which makes it the sign of arrival.
  ASSERT_FALSE(chest.canCheck) << "he reached it";
  EXPECT_FALSE(hero->CanMove()) << "he stops to open it";
  EXPECT_NE(heroSkeleton->currentName().find("open_chest"), std::string::npos);
  EXPECT_EQ(chest.myCollider->gameObject().layer(), 25);
  // The lid opens 0.5 s after he arrives, so for this to hold after a 1.2 s walk he must have
  // arrived later than 0.7 s into it.
  EXPECT_FALSE(chest.opened) << "the lid waits half a second";

  // Clearing the recorder makes the counts below cover just the moments of the opening.
  w.rec = {};
  w.Run(0.5);
  EXPECT_TRUE(chest.opened);
  EXPECT_EQ(Count(w.rec.sounds, "OpenChest"), 1);
  EXPECT_EQ(std::count(w.rec.haptics.begin(), w.rec.haptics.end(), 5), 1);
  EXPECT_TRUE(CoinsShown(chest)) << "shown at the animation's \"open\" moment";
  EXPECT_TRUE(ChestState::Instance().justOpen);

  // The coins spill onto him: his celebration ends with the chest reward, not the goal.
  w.Run(3);
  EXPECT_TRUE(hero->haveCoin);
  EXPECT_EQ(w.rec.chestShown, 1);
  // Opening the chest set this flag, and it must be cleared once the reward has been shown.
  EXPECT_FALSE(ChestState::Instance().justOpen);
  EXPECT_FALSE(hero->CanMove()) << "the goal waits for the reward to close";

  // A second touch opens nothing again.
  w.rec = {};
  // He may still be touching the chest; with the recorder cleared, a sound counted here could come
  // from a second opening alone.
  w.Run(1);
  EXPECT_EQ(Count(w.rec.sounds, "OpenChest"), 0);
}

TEST_F(PickupsTest, LavaBoilsAClosedChestAndLosesButAnOpenedOneIgnoresIt) {
  for (bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "opened" : "closed");
    PinPullWorld fresh;
    auto& level = fresh.MakeLevel(0, 0, LevelPinPullType::Coin);
    fresh.Box("Floor", {0, -0.1f}, {10, 0.2f}, "Ground");
    auto& h = fresh.Character<CharacterPinPullBase>("Characters/Hero", {-4, 0.02f});
    level.charBase = &h;
    fresh.Load(level);
    fresh.Run(0.2);
    fresh.StartPlay();
    // He is kept 4 units from where the lava falls, so his death in the closed case comes by way
    // of the chest and not from touching lava.
    h.StopMove(true);
    engine::GameObject* go = fresh.world->Instantiate("PinPull/Chest", Vec2{0, 0.02f});
    auto& chest = *go->GetComponent<ChestIngamePinPullController>();
    // Setting the flag directly skips the opening and its coins; it has to be in place before the
    // lava lands.
    chest.opened = opened;
    auto& lava = fresh.world->CreateGameObject("Lava");
    lava.transform().SetPosition({0, 1.2f});
    auto& f = lava.AddComponent<LiquidFiller>();
    f.kind = LiquidKind::Lava;
    f.count = 4;
    f.size = {0.32f, 0.32f};
    fresh.Run(1.0);
    EXPECT_EQ(fresh.game->IsLose, !opened);
    EXPECT_EQ(h.IsDead(), !opened);
    EXPECT_EQ(go->activeSelf(), opened);
  }
}

TEST_F(PickupsTest, ATumbledChestTurnsUprightOnceItStopsRising) {
  auto& chest = Chest({2, 0.02f});
  chest.mainObject->transform().SetRotation(100);
  // The upward speed holds back the righting: one frame later the chest is still rising and keeps
  // its 100 degrees, and within the next second it has come down and turned to 0.
  chest.myBody->SetVelocity({0, 3});
  w.Frames(1);
  EXPECT_NEAR(chest.mainObject->transform().rotation(), 100, 1) << "still thrown upward";
  w.Run(1.0);
  EXPECT_NEAR(chest.mainObject->transform().rotation(), 0, 1);
}

TEST_F(PickupsTest, TheBalloonCarriesTheHeroToItsTargetAfterASecond) {
  engine::GameObject* go = w.world->Instantiate("PinPull/Balloon", Vec2{-2.5f, 0});
  auto& balloon = *go->GetComponent<BalloonPinPull>();
  // Read before the flight, so the last check compares against a fixed place even if the target
  // point should move along with the balloon.
  Vec2 target = balloon.targetPoint->transform().position();
  hero->SetMove(true);
  w.Run(0.8);
  ASSERT_EQ(hero->transform().parent(), &go->transform()) << "he holds on";
  EXPECT_FALSE(hero->CanMove());
  EXPECT_FALSE(balloon.graphic->activeSelf()) << "he carries it now";
  EXPECT_EQ(std::count(w.rec.haptics.begin(), w.rec.haptics.end(), 10), 1);
  // The list of played animations is searched, not the current one, because another may have
  // followed by now.
  EXPECT_NE(
      std::find(heroSkeleton->played.begin(), heroSkeleton->played.end(), "Mode_Pull/balloon"),
      heroSkeleton->played.end());
  // The start height is taken while he is still waiting out the first second, so `risen` holds
  // nothing but the flight.
  Vec2 start = go->transform().position();
  float heroY = hero->transform().position().y;
  w.Run(0.5);
  EXPECT_NEAR(go->transform().position().y, start.y, 0.01f) << "the first second he waits";
  w.Run(1.0);
  float risen = go->transform().position().y - start.y;
  // At 4 units per second the one-second run allows a rise of 4 at most, and 4.1 leaves a small
  // margin. The lower bound is looser because the rest of the wait may take up part of that run.
  EXPECT_GT(risen, 1.5f);
  EXPECT_LT(risen, 4.1f) << "4 units per second";
  EXPECT_GT(hero->transform().position().y, heroY + 1.5f) << "carried, not left behind";
  w.Run(2.0);
  EXPECT_NEAR(engine::Vec2::Distance(go->transform().position(), target), 0, 0.01f);
  EXPECT_FALSE(hero->IsDead());
}

TEST_F(PickupsTest, TheMaskIsWornOverHisSkinAndTheSwordArmsHim) {
  struct Case {
    const char* item;
    ItemPinPullType type;
    bool masked;
  };
  // The sword is the counter-case: it must change the item type without putting the mask skin on
  // him.
  const Case cases[] = {{"PinPull/GasMask", ItemPinPullType::Mask, true},
                        {"PinPull/Sword", ItemPinPullType::Weapon, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    PinPullWorld fresh;
    auto& level = fresh.MakeLevel(0, 0, LevelPinPullType::Coin);
    fresh.Box("Floor", {0, -0.1f}, {10, 0.2f}, "Ground");
    ScriptedSkeleton* skel = nullptr;
    auto& h = fresh.Character<CharacterPinPullBase>("Characters/Hero", {-4, 0.02f}, &skel);
    level.charBase = &h;
    fresh.Load(level);
    fresh.Run(0.2);
    fresh.StartPlay();
    // He was not halted in this world, so he walks from -4 to the item at -3 by himself.
    engine::GameObject* item = fresh.world->Instantiate(c.item, Vec2{-3, 0.02f});
    fresh.Run(1.5);
    EXPECT_EQ(h.itemType, c.type);
    EXPECT_FALSE(item->activeSelf()) << "taken";
    // This looks through the skins recorded so far, so the sword case also fails if the mask was
    // worn only for a moment.
    bool masked = std::find(skel->skins.begin(), skel->skins.end(),
                            std::string(CharacterPinPullBase::kMaskSkin)) != skel->skins.end();
    EXPECT_EQ(masked, c.masked);
    // Exactly one sound shows that the item is taken once, even though he may touch it for several
    // frames.
    EXPECT_EQ(std::count(fresh.rec.sounds.begin(), fresh.rec.sounds.end(), "GetItem"), 1);
  }
}

TEST(BalloonLoad, ABalloonWithoutATargetIsALoadErrorAndNothingIsPlaced) {
  testing_support::TempDir dir;
  // The faulty balloon is a child, so the test also shows that an error below the root stops the
  // whole template.
  dir.Write("Lift.json", R"({"name": "Lift", "children": [
      {"name": "Balloon", "components": [{"type": "BalloonPinPull"}]}]})");
  engine::World world(engine::WorldOptions{.dataRoot = dir.path()});
  RegisterPinPullComponents(world.registry());
  auto placed = world.resources().Instantiate("Lift");
  ASSERT_FALSE(placed.ok());
  EXPECT_EQ(placed.error().file, "Lift.json");
  EXPECT_NE(placed.error().Describe().find("targetPoint"), std::string::npos)
      << placed.error().Describe();
  // The root has no fault of its own, yet it must not be left in the world without its child.
  EXPECT_EQ(world.Find("Lift"), nullptr);
}
