// The flow triggers level designers place: what each kind does to whom, and which ones hide
// themselves afterwards.
#include <gtest/gtest.h>

#include "PinPullFixture.h"
#include "modes/pinpull/PoliceEnemy.h"
#include "modes/pinpull/TriggerPlayerMove.h"

using namespace game::pinpull;
using engine::Vec2;

namespace {

// Places trigger boxes on or near a standing hero and checks what each move type does to him, to
// the game state and to the trigger object itself. SetUp loads a Coin level, starts play and then
// stops the hero, so that a later permission to move must come from the trigger under test.
// Trigger and Coin add objects to that running world, and the tests step some frames before they
// read the outcome. The table test builds a separate world for each row, because a lost level
// would carry over into the next one.
struct FlowTriggersTest : ::testing::Test {
  PinPullWorld w;
  LevelPinPullController* ctrl = nullptr;
  CharacterPinPullBase* hero = nullptr;

  void SetUp() override {
    ctrl = &w.MakeLevel(1, 0, LevelPinPullType::Coin);
    w.Box("Floor", {0, -0.5f}, {40, 1}, "Ground");
    hero = &w.Character<CharacterPinPullBase>("Characters/Hero", {0, 0});
    ctrl->charBase = hero;
    w.Load(*ctrl);
    // Play may only start once loading is over; GameFlowTest finds the loading flag cleared after
    // 0.2 s, so 0.6 s leaves a margin.
    w.Run(0.6);
    w.StartPlay();
    // A loaded hero walks on his own. Stopping him keeps him at the spot from which Trigger
    // measures its offset.
    hero->StopMove(true);
    w.Frames(2);
  }
  // A treasure coin resting at `at` (a body, so that fixed triggers notice it).
  void Coin(Vec2 at) {
    auto& coin = w.Box("Coin", at, {0.4f, 0.4f}, "Pickup", "Coin");
    // Without gravity the coin hangs exactly where it was placed instead of dropping to the floor.
    coin.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
  }
  // A trigger of `kind` placed `dx` from where the hero stands.
  engine::GameObject& Trigger(MoveType kind, float dx, bool turnLeft = false) {
    // The box is 1.2 high and centred 0.6 above his position, so it spans from his feet to 1.2. It
    // reaches 0.3 to each side: dx = 0 covers him at once, dx = 5 leaves a gap of 4.7.
    Vec2 at = hero->transform().position() + Vec2{dx, 0.6f};
    auto& go = w.Box("Trigger", at, {0.6f, 1.2f}, "Trigger", "Untagged", true);
    auto& t = go.AddComponent<TriggerPlayerMove>();
    t.moveType = kind;
    t.turnLeft = turnLeft;
    return go;
  }
};

}  // namespace

TEST_F(FlowTriggersTest, TriggersTouchedByTheHero) {
  struct Case {
    MoveType kind;
    // CheckDoneMission is the one kind run with both values: false loses the level and hides the
    // trigger, true changes none of the checked states.
    bool doneMission;
    bool hidden;  // the trigger hides itself afterwards
    bool moves, lost, facesLeft;
  };
  const Case cases[] = {
      {MoveType::MovePlayer, false, true, true, false, false},
      {MoveType::TurnPlayer, false, true, false, false, true},
      {MoveType::LoseGame, false, true, false, true, false},
      {MoveType::CheckDoneMission, false, true, false, true, false},
      {MoveType::CheckDoneMission, true, false, false, false, false},
      {MoveType::MoveCamera, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    PinPullWorld fresh;
    auto& level = fresh.MakeLevel(1, 0, LevelPinPullType::Coin);
    fresh.Box("Floor", {0, -0.5f}, {40, 1}, "Ground");
    auto& h = fresh.Character<CharacterPinPullBase>("Characters/Hero", {0, 0});
    level.charBase = &h;
    fresh.Load(level);
    fresh.Run(0.6);
    fresh.StartPlay();
    h.StopMove(true);
    // This has to be set before the trigger exists, because the trigger is created right on top of
    // him and acts within the next three frames.
    h.doneMission = c.doneMission;
    Vec2 at = h.transform().position() + Vec2{0, 0.6f};
    auto& go = fresh.Box("Trigger", at, {0.6f, 1.2f}, "Trigger", "Untagged", true);
    auto& t = go.AddComponent<TriggerPlayerMove>();
    t.moveType = c.kind;
    // Set for every row, yet just the TurnPlayer row expects him to face left, so the table also
    // shows that the other kinds ignore it.
    t.turnLeft = true;
    fresh.Frames(3);
    EXPECT_EQ(!go.activeSelf(), c.hidden);
    EXPECT_EQ(h.CanMove(), c.moves);
    EXPECT_EQ(fresh.game->IsLose, c.lost);
    EXPECT_EQ(h.IsDead(), c.lost);
    EXPECT_EQ(h.facingLeft, c.facesLeft);
  }
}

TEST_F(FlowTriggersTest, ExitDisablesControlsAndSchedulesTheResult) {
  int disabled = 0;
  w.world->Get<engine::EventBus>()->Subscribe("DisableControl",
                                              [&](const std::any&) { ++disabled; });
  // The win raises 8 to 9, which is above the mergeLevel of 2, and the empty lottery list rules
  // out the lottery popup. That leaves the win popup as the one possible result.
  game::UserConfig::Instance().LevelPlay.Set(8);
  w.config->gameConfig.mergeLevel = 2;
  w.config->lotteryConfig.LevelShowLottery.clear();
  auto& exit = Trigger(MoveType::EndGame, 0);
  w.Frames(3);
  EXPECT_EQ(disabled, 1);
  EXPECT_FALSE(exit.activeSelf());
  // Without a cut scene the result comes half a second after the exit, so 0.6 s is just long
  // enough.
  w.Run(0.6);
  EXPECT_EQ(w.rec.screens, std::vector<std::string>{"Popups/WinPopup"});
}

TEST_F(FlowTriggersTest, WaitPointReleasesTheHeroOnceEveryCountedPinIsOut) {
  auto& wait = Trigger(MoveType::WaitToMove, 0);
  // Touching the wait point hides it at once, but the release is a separate step that still
  // depends on the pins.
  w.Run(0.5);
  EXPECT_FALSE(wait.activeSelf());
  EXPECT_FALSE(hero->CanMove());
  w.level->ApartTotalStickBarrie();
  w.Frames(3);
  EXPECT_TRUE(hero->CanMove());
}

TEST_F(FlowTriggersTest, TreasureTriggersReactToTheCoinOnly) {
  // The two stand five units to either side of the stopped hero, so he touches neither, and a coin
  // put in one cannot reach the other.
  auto& landing = Trigger(MoveType::CoinWin, 5);
  auto& trap = Trigger(MoveType::CoinLose, -5);
  w.Frames(3);
  EXPECT_TRUE(landing.activeSelf()) << "the hero is not the coin";
  Coin(landing.transform().position());
  w.Frames(3);
  EXPECT_FALSE(landing.activeSelf());
  w.level->ApartTotalStickBarrie();
  w.Frames(3);
  EXPECT_TRUE(hero->CanMove()) << "the landed coin releases him once the pins are out";
  EXPECT_FALSE(w.game->IsLose);
  Coin(trap.transform().position());
  w.Frames(3);
  EXPECT_FALSE(trap.activeSelf());
  EXPECT_TRUE(w.game->IsLose) << "a coin in the trap loses the level";
}

TEST_F(FlowTriggersTest, TurnPointsTurnEnemiesAndStay) {
  Vec2 at = hero->transform().position() + Vec2{12, 0};  // too far to see him
  auto& police = w.Character<PoliceEnemy>("Characters/Police", at);
  w.Frames(1);
  bool before = police.facingLeft;
  auto& turn = Trigger(MoveType::TurnEnemy, 12);
  // The trigger overlaps him for several frames. If it turned him twice, his facing would equal
  // the earlier value again and the check would fail.
  w.Frames(3);
  EXPECT_NE(police.facingLeft, before);
  EXPECT_TRUE(turn.activeSelf());
}
