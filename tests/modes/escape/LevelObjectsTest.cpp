// The escape level objects against real prisoners and physics: the car's boarding and
// drive-off, direction triggers, teleports, floor switches and what they drive, bombs and the
// walls and boxes they break, lava and water turning to stone, fire, gas masks, lasers, taps
// on tappable obstacles, and the two display components.
#include <gtest/gtest.h>

#include "EscapeFixture.h"
#include "engine/canvas/Canvas.h"
#include "engine/kit/ColliderPointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "modes/escape/ActiveItem.h"
#include "modes/escape/Barrier.h"
#include "modes/escape/Bomb.h"
#include "modes/escape/BoxBreak.h"
#include "modes/escape/CanvasAdapter.h"
#include "modes/escape/CarSkinChanger.h"
#include "modes/escape/Fire.h"
#include "modes/escape/GasMask.h"
#include "modes/escape/GoalFlag.h"
#include "modes/escape/ISwitchActivation.h"
#include "modes/escape/LaserTunnelix.h"
#include "modes/escape/LiquidUnit.h"
#include "modes/escape/Switch.h"
#include "modes/escape/Teleport.h"
#include "shell/GameData.h"

using namespace game::escape;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own
// EscapeWorld. Call Load first: Obj, Get and P all look things up below level, which is null until
// then.
struct ObjectsTest : ::testing::Test {
  EscapeWorld w;
  LevelController* level = nullptr;

  LevelController& Load(const std::string& fixture) {
    level = &w.Load("EscapeTests/" + fixture);
    return *level;
  }
  // EXPECT is used because a fatal assertion needs a function returning void. It logs the path
  // before the pointer is used.
  engine::GameObject& Obj(const std::string& path) {
    engine::Transform* t = level->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  // Finds the object by its path below the level, then its component of type T, so a failure shows
  // which of the two lookups went wrong.
  template <class T>
  T& Get(const std::string& path) {
    T* c = Obj(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  PrisonMovement& P(const std::string& name) { return w.Prisoner(*level, name); }
  // Runs frames until `done` holds, for at most `seconds`; the time it held, or -1.
  double RunUntil(double seconds, const std::function<bool()>& done) {
    // Tests done before each step, so a condition that already holds returns without running a
    // frame, and once more at the end, so the last frame counts too. Besides waiting for events it
    // serves to reach a moment: with done as Now() >= t, it stops on the first frame at or past t.
    double end = w.world->time().time + seconds;
    while (w.world->time().time < end) {
      if (done()) return w.world->time().time;
      w.Frames(1);
    }
    return done() ? w.world->time().time : -1;
  }
  double Now() const { return w.world->time().time; }
  std::string Playing(engine::SkeletonAnimation& s) {
    // Track 0 may have nothing playing, which reads as an empty name and so matches no expected
    // clip.
    auto* e = s.GetCurrent(0);
    return e ? e->animationName : "";
  }
};

// Counts what a switch asks of it.
struct CountingTarget : engine::Component, ISwitchActivation {
  // Stays at 1 if the switch passes on its first press alone; a second press let through would
  // make it 2.
  int calls = 0;
  void Activation() override { ++calls; }
};

}  // namespace

// Follows two prisoners into one car. The first boarding only takes that prisoner off the
// manager's list and moves the camera to the other one; the second starts the drive. From then on
// the clips follow a timetable: get_in at 1 s, run_start at 2 s, and 20 units covered by 3 s.
TEST_F(ObjectsTest, OnlyTheLastBoardingDrivesOffAndEachGetsInASecondLater) {
  Load("TwoToCar");
  auto& flag = Get<GoalFlag>("Car");
  auto& car = Get<engine::SkeletonAnimation>("Car/Skeleton");
  double first = RunUntil(10, [&] { return flag.boardings() == 1; });
  ASSERT_GE(first, 0) << "nobody reached the car";
  EXPECT_FALSE(flag.drivingOff());
  EXPECT_EQ(w.manager->characters.size(), 1u) << "the camera re-targets the other prisoner";
  EXPECT_EQ(w.camera->virtualCam->followTarget(), w.manager->characters[0].Get());
  // Stops just short of the 1 s delay, so the get-in clip must not have started yet.
  w.Run(0.9);
  EXPECT_NE(Playing(car), "get_in");
  double second = RunUntil(10, [&] { return flag.boardings() == 2; });
  ASSERT_GE(second, 0);
  EXPECT_TRUE(flag.drivingOff());
  EXPECT_EQ(w.camera->virtualCam->followTarget(), &flag.transform());
  EXPECT_TRUE(Get<engine::SkeletonAnimation>("Car/TextWin").gameObject().activeSelf());
  // The small excess over 1 s, and over 2 s and 3 s below, leaves room for time moving in whole
  // frames.
  RunUntil(2, [&] { return Now() >= second + 1.02; });
  EXPECT_EQ(Playing(car), "get_in") << "1 s after the second boarding";
  // Taken while the car still stands, before run_start, so the 20 units below are measured from
  // its parking place.
  float startX = flag.transform().position().x;
  RunUntil(2, [&] { return Now() >= second + 2.05; });
  EXPECT_EQ(Playing(car), "run_start");
  EXPECT_TRUE(Obj("Car/Smoke").activeSelf());
  RunUntil(2, [&] { return Now() >= second + 3.1; });
  EXPECT_NEAR(flag.transform().position().x, startX + 20, 0.01) << "20 x its scale in 1 s";
  EXPECT_EQ(Playing(car), "run");
}

// Two values must be kept apart here: currentTriggerMovement records the last trigger met,
// directionInput is the way the prisoner runs. A Left trigger changes both and moves the bomb
// anchor to the left side; an Up trigger changes the first and leaves the way and the anchor
// alone.
TEST_F(ObjectsTest, ALeftTriggerTurnsThePrisonerAndAnUpTriggerKeepsItsWay) {
  Load("Trigger");
  auto& p = P("P1");
  ASSERT_GE(RunUntil(4, [&] { return p.directionInput == -1; }), 0) << "never turned";
  EXPECT_FLOAT_EQ(p.anchorBomb->localPosition().x, -0.8f);
  auto* follow = w.camera->virtualCam.Get();
  EXPECT_FLOAT_EQ(follow->screenX, 0.7f);
  EXPECT_EQ(w.manager->currentTriggerMovement, eDirection::Left);
  // Running back left it meets the Up trigger: the way stays left.
  ASSERT_GE(RunUntil(6, [&] { return w.manager->currentTriggerMovement == eDirection::Up; }), 0);
  EXPECT_EQ(p.directionInput, -1);
  EXPECT_FLOAT_EQ(p.anchorBomb->localPosition().x, -0.8f);
}

// Checks the timetable of a teleport counted from its activation: the prisoner stops running at
// once, stands at the exit after 0.2 s and runs on after 0.4 s.
TEST_F(ObjectsTest, ATeleportPutsThePrisonerPastTheExitAndLetsItRunOn) {
  Load("Teleport");
  auto& p = P("P1");
  auto& tele = Get<Teleport>("Tele/In");
  double entered = RunUntil(4, [&] { return tele.activations() == 1; });
  ASSERT_GE(entered, 0);
  EXPECT_FALSE(p.isAllowRun);
  // The extra 1e-6 makes the wait end on a frame past 0.2 s, not on one that equals it.
  RunUntil(1, [&] { return Now() >= entered + 0.2 + 1e-6; });
  EXPECT_NEAR(p.transform().position().x, 15 + 0.5, 0.2) << "exit x + half its width";
  // 0.38 and 0.42 close in on the 0.4 s mark from both sides, so a delay that is off by more than
  // a few hundredths fails one of the two checks.
  RunUntil(1, [&] { return Now() >= entered + 0.38; });
  EXPECT_FALSE(p.isAllowRun);
  RunUntil(1, [&] { return Now() >= entered + 0.42; });
  EXPECT_TRUE(p.isAllowRun) << "runs on at 0.4 s";
  w.Run(1);
  EXPECT_GT(p.transform().position().x, 17) << "and keeps running from the exit";
  // Still one activation after running on, so arriving at the exit did not send the prisoner in
  // again.
  EXPECT_EQ(tele.activations(), 1);
}

// Runs the chain from shelf to crate to switch to barrier through real physics, with the
// prisoner's position showing whether the way is shut or open.
TEST_F(ObjectsTest, AFallingCratePressesTheSwitchOnceAndTheBarrierIsGoneAtOnce) {
  Load("Switch");
  auto& sw = Get<Switch>("Gate/Switch");
  auto& barrier = Get<Barrier>("Gate/Barrier");
  // A second with nothing touched shows that the crate rests on its shelf and that the prisoner
  // alone does not set off the switch.
  w.Run(1);
  EXPECT_FALSE(sw.isActivation);
  EXPECT_LT(P("P1").transform().position().x, 4.6f) << "the barrier holds the prisoner";
  Get<ActiveItem>("Shelf").Activate();  // the plank under the crate goes
  double pressed = RunUntil(3, [&] { return sw.isActivation; });
  ASSERT_GE(pressed, 0) << "the crate never pressed it";
  // Read in the frame the press is noticed, so the button must jump to its pressed height without
  // an animation.
  EXPECT_FLOAT_EQ(sw.graphic->localPosition().y, Switch::kPressedY);
  // 0.06 s is just past the 0.05 s the move takes. Ending at 6.5 after 5 units means the barrier
  // began at 1.5; its x stays at 7, so it moves straight up.
  RunUntil(1, [&] { return Now() >= pressed + 0.06; });
  EXPECT_NEAR(barrier.transform().position().y, 6.5f, 1e-3) << "5 units in 0.05 s";
  EXPECT_NEAR(barrier.transform().position().x, 7, 1e-3);
  w.Run(3);
  EXPECT_GT(P("P1").transform().position().x, 6) << "the way is open";
}

// Builds the pair by hand, without a level file. Keep the creation order: the load check for a
// switch without a target speaks of the second child, and here the target is the group's second
// child after the switch.
TEST(SwitchTarget, OnlyTheFirstPressReachesWhatItDrives) {
  EscapeWorld w;
  auto& group = w.world->CreateGameObject("Group");
  auto& sw = w.world->CreateGameObject("Switch", &group.transform()).AddComponent<Switch>();
  auto& target =
      w.world->CreateGameObject("Target", &group.transform()).AddComponent<CountingTarget>();
  w.Frames(1);
  // Both presses come in the same frame, so it is the switch's own state, not a delay, that must
  // hold back the second.
  sw.Activation();
  sw.Activation();
  EXPECT_EQ(target.calls, 1);
  EXPECT_EQ(sw.switchActivation(), &target);
}

// The carrier stands still for the whole fuse, then the blast frees it unharmed, breaks the wall
// and the box and sets off the second bomb. FarBox tells a first blast from a chained one: only
// the second bomb reaches it, and it must survive.
TEST_F(ObjectsTest, ABombHoldsItsCarrierThenBreaksWallAndBoxButAChainedBombBreaksNothing) {
  Load("Bomb");
  auto& p = P("P1");
  auto& bomb = Get<Bomb>("Bomb");
  double lit = RunUntil(3, [&] { return bomb.activation; });
  ASSERT_GE(lit, 0) << "never picked up";
  EXPECT_TRUE(p.isCarrying);
  EXPECT_EQ(bomb.carrier(), &p);
  w.Frames(2);
  EXPECT_EQ(w.Sounds("BombFiring"), 1);
  float heldX = p.transform().position().x;
  // 0.05 s before the fuse ends the prisoner must still be carrying and must not have moved from
  // heldX.
  RunUntil(3, [&] { return Now() >= lit + bomb.duration - 0.05; });
  EXPECT_TRUE(p.isCarrying) << "waits the whole fuse";
  EXPECT_NEAR(p.transform().position().x, heldX, 0.05);
  // Taken before the blast, since afterwards the paths would no longer be found. A Ref tests false
  // once its object is destroyed, where a plain reference would dangle.
  engine::Ref<engine::GameObject> wall(&Obj("Wall")), box(&Obj("Box")), second(&Obj("Bomb2"));
  engine::Ref<engine::GameObject> farBox(&Obj("FarBox"));  // in reach of the second bomb only
  // Letting go of the bomb is the sign that it went off; the two frames after it let the
  // destruction and the chained bomb take effect.
  RunUntil(1, [&] { return !p.isCarrying; });
  w.Frames(2);
  EXPECT_FALSE(p.dead()) << "its carrier is not harmed";
  EXPECT_FALSE(wall) << "the blast breaks the wall";
  EXPECT_FALSE(box) << "and the box";
  EXPECT_FALSE(second) << "and sets the second bomb off at once";
  EXPECT_TRUE(farBox) << "the chained bomb breaks nothing around it";
  // At least one, because the number of sounds two nearly simultaneous blasts make is not what is
  // tested.
  EXPECT_GE(w.Sounds("BombExplode"), 1);
  w.Run(1);
  EXPECT_GT(p.transform().position().x, heldX + 1) << "runs on";
}

// Calls the bombs directly instead of waiting for contacts. Offering a second bomb to a busy
// carrier must leave that bomb unlit, and ending the first one early must clear isCarrying and
// give back isAllowRun, or the prisoner would stand there for good.
TEST_F(ObjectsTest, ACarrierIgnoresASecondBombAndABlastFreesAnotherCarrier) {
  Load("Bomb");
  auto& p = P("P1");
  auto& bomb = Get<Bomb>("Bomb");
  ASSERT_GE(RunUntil(3, [&] { return bomb.activation; }), 0);
  auto& second = Get<Bomb>("Bomb2");
  second.Activation(p);
  EXPECT_FALSE(second.activation) << "one bomb at a time";
  // Another blast sets off the carried bomb: the carrier must be let go.
  bomb.ExplosionDirectly();
  w.Frames(2);
  EXPECT_FALSE(p.isCarrying);
  EXPECT_TRUE(p.isAllowRun);
}

// Lava and water are held apart by a shelf, and removing it lets them meet. Each unit has its own
// isStone flag, so the test counts flags to see that the change spread through both pools and did
// not stop where they touched.
TEST_F(ObjectsTest, OneLavaWaterTouchTurnsBothPoolsToStoneAndStoneLavaDoesNotKill) {
  Load("LavaWater");
  auto lava = Obj("Lava").GetComponentsInChildren<LarvaUnit>();
  auto water = Obj("Water").GetComponentsInChildren<WaterUnit>();
  // An empty list would make the later count of 0 equal the size of 0 and prove nothing about the
  // lava.
  ASSERT_FALSE(lava.empty());
  // With the shelf in place nothing may turn to stone, which ties the later change to the contact.
  w.Run(0.5);
  for (auto* u : lava) EXPECT_FALSE(u->isStone);
  // Take the shelf away: the lava pours onto the water.
  Obj("Mid").SetActive(false);
  w.Run(4);
  // Each flag adds 0 or 1, so a sum equal to the list's size means that every unit has turned.
  int lavaStone = 0, waterStone = 0;
  for (auto* u : lava) lavaStone += u->isStone;
  for (auto* u : water) waterStone += u->isStone;
  EXPECT_EQ(lavaStone, int(lava.size())) << "the stone spreads through the lava";
  EXPECT_EQ(waterStone, int(water.size())) << "and through the water";
  EXPECT_GT(w.Sounds("WaterBoiling"), 0);
  // A prisoner dropped onto the stone stays alive.
  auto& p = P("P1");
  // Placed in the air above the stone, with 1.5 s to fall and touch it.
  p.transform().SetPosition({0, 4});
  w.Run(1.5);
  EXPECT_FALSE(p.dead());
}

TEST_F(ObjectsTest, WaterOnAFireThatIsOutIsStillUsedUpAndAMaskIsTakenOnce) {
  Load("Fire");
  auto& fire = Get<Fire>("Fire");
  // Held as a Ref because picking up the mask destroys it, and the test looks at it afterwards.
  engine::Ref<GasMask> mask(&Get<GasMask>("Mask"));
  auto drop = [&](float x) -> engine::GameObject& {
    auto* go = w.world->Instantiate("Tunnelix/Objects/WaterDrop", {x, 2.5f});
    EXPECT_NE(go, nullptr);
    return *go;
  };
  // A used drop is switched off, not destroyed, which is why this reference can still be asked for
  // activeSelf afterwards.
  engine::GameObject& first = drop(3);
  RunUntil(2, [&] { return !fire.canHitCharacter; });
  EXPECT_FALSE(fire.canHitCharacter) << "water puts it out";
  EXPECT_FALSE(first.activeSelf()) << "and is used up";
  // A second drop on the same spot: the fire is already out, yet this drop must be used up as well
  // and not pile up on it.
  engine::GameObject& second = drop(3);
  RunUntil(2, [&] { return !second.activeSelf(); });
  EXPECT_FALSE(second.activeSelf()) << "even on a fire already out";
  w.Run(0.6);
  EXPECT_NEAR(fire.graphic->localScale().x, 0, 1e-3) << "the flames shrink away";
  // The prisoner picks up the mask on its way and walks through the dead fire.
  auto& p = P("P1");
  ASSERT_GE(RunUntil(3, [&] { return p.isProtected; }), 0);
  EXPECT_FALSE(mask) << "taken, so gone: nobody takes it twice";
  w.Run(2);
  EXPECT_FALSE(p.dead());
}

// Same level as the test before, but no water is dropped. The prisoner that lived there must be
// gone here, so the lit fire makes the difference.
TEST_F(ObjectsTest, AFireBurnsAPrisonerWhileItIsLit) {
  Load("Fire");
  auto& p = P("P1");
  engine::Ref<PrisonMovement> ref(&p);
  RunUntil(6, [&] { return !ref; });
  EXPECT_FALSE(ref) << "walked into the fire";
}

// Follows one laser through rest, swing, rest and half the swing back, then checks the hum against
// camera distance and the sound setting. The rotation is set to minAngle before the first frame,
// so the laser starts from that end.
TEST_F(ObjectsTest, ASweepStartingAtMinAngleTurnsToMaxFirstAndHumsOnlyNearTheCamera) {
  auto& data = w.world->CreateGameObject("GameData").AddComponent<game::GameData>();
  Load("Laser");
  auto& sweep = Get<LaserTunnelix>("Sweep");
  sweep.transform().SetLocalRotation(sweep.minAngle);
  w.Frames(1);
  ASSERT_TRUE(sweep.isRun);
  // 1.5 s at 20 degrees a second is 30 degrees, half of a 60 degree swing.
  w.Run(3 + 1.5);  // the rest, then half the swing
  EXPECT_NEAR(sweep.transform().localRotation(), sweep.minAngle + 30, 1.0)
      << "from minAngle it heads for maxAngle at 20 degrees a second";
  // The swing ends 3 s after it began, which is 1.5 s from here, so 1.6 s lands 0.1 s into the
  // rest at maxAngle.
  w.Run(1.6);
  EXPECT_NEAR(sweep.transform().localRotation(), sweep.maxAngle, 1e-3);
  // 2.9 s of the 3 s rest are left. The 4.4 s waited here therefore include 1.5 s of turning back,
  // again 30 degrees.
  w.Run(3.2 + 1.2);
  EXPECT_NEAR(sweep.transform().localRotation(), sweep.maxAngle - 30, 1.0) << "and back";
  // The camera is near the first laser only (the manager's width is its reach).
  w.manager->width = 8;
  w.camera->transform().SetPosition({3, 4});
  w.Frames(2);
  auto& beam = Get<LaserTunnelix>("Beam");
  EXPECT_TRUE(beam.humming());
  EXPECT_FALSE(sweep.humming()) << "27 units away: silent";
  data.SetSoundFX(false);
  w.Frames(1);
  EXPECT_FALSE(beam.humming()) << "sound effects off stop the hum";
}

// The Ref is the test's only way to look at the prisoner after its death, since the object is
// destroyed.
TEST_F(ObjectsTest, ALaserBeamKillsThePrisonerItMeets) {
  Load("Laser");
  engine::Ref<PrisonMovement> p(&P("P1"));
  RunUntil(4, [&] { return !p; });
  EXPECT_FALSE(p) << "ran into the beam";
}

// Taps the same point twice and changes nothing but whether the menu claims it, so the flag alone
// decides if the crate goes. The prisoner's position then shows that the crate really blocked the
// way.
TEST_F(ObjectsTest, ATapRemovesATappableCrateButATapOverTheMenuDoesNot) {
  Load("Tap");
  auto& input = *w.world->Get<engine::Input>();
  engine::ColliderPointer::Of(*w.world);
  bool overMenu = true;
  // The hook captures overMenu by reference, so changing the flag later changes its answer without
  // installing a new hook.
  input.SetPointerOverUIHook([&](engine::Vec2) { return overMenu; });
  auto& crate = Obj("Crate");
  // Press and release go into separate frames, so each is handled on its own as in a real tap.
  auto tap = [&] {
    input.QueuePointerDown(0, {2, 0.5f});  // no renderer: screen points are world points
    w.Frames(1);
    input.QueuePointerUp(0, {2, 0.5f});
    w.Frames(1);
  };
  tap();
  EXPECT_TRUE(crate.activeSelf()) << "the menu took that tap";
  w.Run(1);
  EXPECT_LT(P("P1").transform().position().x, 1.5f) << "the crate holds the prisoner back";
  overMenu = false;
  tap();
  EXPECT_FALSE(crate.activeSelf());
  w.Run(1.5);
  EXPECT_GT(P("P1").transform().position().x, 2.5f);
}

TEST(CanvasAdapter, MatchesWidthOnTallScreensAndHeightOnWideOnes) {
  struct Case {
    float w, h, match;
  };
  // The first two are 0.56 and 0.46 as width over height and give 0; the last two are both 0.75
  // and give 1. The exact ratio where the answer flips is not pinned down here.
  for (Case c :
       {Case{1080, 1920, 0}, Case{1080, 2340, 0}, Case{1536, 2048, 1}, Case{1200, 1600, 1}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(CanvasAdapter::MatchFor(c.w, c.h), c.match);
  }
  EscapeWorld w;
  // Set before the adapter is added: the checks below run without a frame in between, so the
  // adapter must read the screen size as it is added.
  w.world->Get<engine::Input>()->SetScreenSize(1536, 2048);
  auto& go = w.world->CreateGameObject("Screen");
  auto& canvas = go.AddComponent<engine::Canvas>();
  auto& adapter = go.AddComponent<CanvasAdapter>();
  EXPECT_EQ(adapter.width, 1536);
  EXPECT_EQ(canvas.matchWidthOrHeight, 1);
  EXPECT_EQ(canvas.scaleMode, engine::CanvasScaleMode::MatchWidthOrHeight);
}

// The in-game screen sits on the shared screen stack's canvas: it adapts that canvas while it
// is up and gives back the canvas's own scaling when it closes, so later screens keep theirs.
TEST(CanvasAdapter, AdaptsTheCanvasAboveWhileUpAndGivesItBackOnClose) {
  // The adapter sits on a child and changes a canvas it does not own, so every way of closing,
  // switching off or destroying, must put back both the scale mode and the match value.
  EscapeWorld w;
  w.world->Get<engine::Input>()->SetScreenSize(1080, 1920);
  auto& stack = w.world->CreateGameObject("Stack");
  auto& canvas = stack.AddComponent<engine::Canvas>();
  // 0.5 is a value the adapter's cases above never give, so finding it again later proves it was
  // restored.
  canvas.matchWidthOrHeight = 0.5f;
  auto& screen = w.world->CreateGameObject("Screen");
  screen.transform().SetParent(&stack.transform());
  screen.AddComponent<CanvasAdapter>();
  EXPECT_EQ(canvas.scaleMode, engine::CanvasScaleMode::MatchWidthOrHeight);
  EXPECT_EQ(canvas.matchWidthOrHeight, 0);
  screen.SetActive(false);
  EXPECT_EQ(canvas.scaleMode, engine::CanvasScaleMode::Expand);
  EXPECT_EQ(canvas.matchWidthOrHeight, 0.5f);
  screen.SetActive(true);
  EXPECT_EQ(canvas.scaleMode, engine::CanvasScaleMode::MatchWidthOrHeight);
  // Destroying without switching off first is the other way to close; the step gives the
  // destruction a frame to take effect.
  screen.Destroy();
  w.world->Step(1.0f / 60);
  EXPECT_EQ(canvas.scaleMode, engine::CanvasScaleMode::Expand);
}

// Each step picks a different skin number, so an old value cannot pass for a new one. Two moments
// dress the car: becoming enabled and receiving UpdateShopSkin.
TEST(CarSkinChanger, DressesTheCarOnEnableAndOnShopChangesUntilDisabled) {
  EscapeWorld w;
  auto& user = game::UserConfig::Instance();
  // Must come before the car is made, because the first dressing reads the value then.
  user.CurrentCarUsing.Set(3);
  auto* car = w.world->Instantiate("Tunnelix/Objects/Car");
  ASSERT_NE(car, nullptr);
  auto& skeleton =
      *car->transform().Find("Skeleton")->gameObject().GetComponent<engine::SkeletonAnimation>();
  w.Frames(1);
  auto skin = [&] { return skeleton.skeleton()->skin().name(); };
  EXPECT_EQ(skin(), "3");
  user.CurrentCarUsing.Set(5);
  // The skin is checked right after the post with no frame run, so the changer has to answer
  // within the call.
  w.world->Get<game::EventDispatcher>()->Post(game::EventID::UpdateShopSkin);
  EXPECT_EQ(skin(), "5");
  // After this the value changes and the event is posted, just as before, so an unchanged skin
  // means that the listener is gone.
  car->GetComponent<CarSkinChanger>()->SetEnabled(false);
  user.CurrentCarUsing.Set(7);
  w.world->Get<game::EventDispatcher>()->Post(game::EventID::UpdateShopSkin);
  EXPECT_EQ(skin(), "5") << "a disabled changer no longer listens";
}
