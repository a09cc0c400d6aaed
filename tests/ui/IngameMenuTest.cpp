// The in-game menu: level header and key slots, the flying key, the free skip, the home overlay
// and first tap, the magnet, and the reward chest with its free and ad-paid openings.
#include <gtest/gtest.h>

#include "engine/canvas/CanvasGroup.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "shell/EventVariables.h"
#include "ui/IngameInfo.h"
#include "ui/IngameMenu.h"
#include "ui/ItemMoveUI.h"
#include "ui/ProgressBoard.h"
#include "ui/UiWorld.h"

using game::IngameMenu;

namespace {

// Fixture for the in-game menu tests. Values the first header should show are stored before
// Open(), because the menu fills itself from them while it opens; a later change needs an event or
// a call to SetInfoLevel() to reach the screen.
struct MenuWorld : UiWorld {
  IngameMenu& Open() {
    auto* menu = dynamic_cast<IngameMenu*>(stack->Init("", "Fixtures/IngameMenu"));
    EXPECT_NE(menu, nullptr);
    Step(2);
    return *menu;
  }
  // The stored count rises before the event goes out, so a handler that reads it sees the new
  // total: with 2 keys held, the event arrives with 3 stored. The position must be set before
  // Emit, since it travels as that event's data.
  void PickKey(engine::Vec2 at) {
    user().Key.Set(user().Key() + 1);
    auto& bus = *world->Get<engine::EventBus>();
    bus.SetDataGroup(game::EventVariables::KeyCollected, {at.x, at.y});
    bus.Emit(game::EventVariables::KeyCollected);
  }
  // Reads each slot's own active flag in slot order, so {true, true, false} means two keys are
  // shown and the third place is empty.
  std::vector<bool> Slots(IngameMenu& m) {
    std::vector<bool> out;
    for (auto& k : m.keyCollected) out.push_back(k->activeSelf());
    return out;
  }
};

}  // namespace

// The header text depends on the mode as well as on the level.
TEST(IngameMenu, TitleAndKeySlotsFollowTheProgress) {
  MenuWorld w;
  w.user().LevelPlay.Set(12);
  w.user().Key.Set(2);
  auto& menu = w.Open();
  EXPECT_EQ(menu.levelTxt->text, "Level 12");
  EXPECT_EQ(w.Slots(menu), (std::vector<bool>{true, true, false}));
  w.gm().currentModeGame = game::eModeGame::Racing;
  // The mode was written directly into the manager, so LoadLevel is the signal on which the open
  // menu must read it again; LevelPlay is still 12 here, yet the number gives way to the bonus
  // title.
  w.world->Get<engine::EventBus>()->Emit(game::EventVariables::LoadLevel);
  EXPECT_EQ(menu.levelTxt->text, "Bonus Level");
}

TEST(IngameMenu, AKeyFliesToItsSlotAndAFourthToTheThird) {
  MenuWorld w;
  w.user().Key.Set(2);
  auto& menu = w.Open();
  w.PickKey({300, 900});
  // Three keys are already stored at this point, but the third slot may light only when the flying
  // key lands. The 1.5 s run below covers the flight.
  EXPECT_EQ(w.Slots(menu), (std::vector<bool>{true, true, false})) << "shown on arrival";
  w.Run(1.5);
  EXPECT_EQ(w.Slots(menu), (std::vector<bool>{true, true, true}));
  // A fourth key while three are held lands on the third slot again.
  menu.keyCollected[2]->SetActive(false);
  // This makes four keys for three slots, so the target has to stay at index 2 instead of running
  // past the end of keyCollected. The slot was switched off by hand so that the landing can be
  // seen to switch it on.
  w.PickKey({300, 900});
  engine::GameObject* flying = nullptr;
  // The flying key is looked up as an active direct child with an ItemMoveUI. The active test
  // matters, because the key of the first flight may still be there, switched off and waiting in
  // the pool.
  for (engine::Transform* c : menu.transform().children())
    if (c->gameObject().activeSelf() && c->gameObject().GetComponent<game::ItemMoveUI>())
      flying = &c->gameObject();
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->GetComponent<game::ItemMoveUI>()->target.Get(),
            &menu.keyCollected[2]->transform());
  w.Run(1.5);
  EXPECT_TRUE(menu.keyCollected[2]->activeSelf());
  EXPECT_FALSE(flying->activeSelf()) << "back in its pool";
}

// The unlocked level only rises: skipping level 80 with 79 stored gives 80, while skipping 12 with
// 20 stored leaves 20. The mode is left as the world sets it, and the pull-the-pin counter,
// started at 7, is the one expected to move.
TEST(IngameMenu, SkipAdvancesTheModeCounterUpToLevel81Only) {
  struct Case {
    int levelPlay, unlocked;
    int wantPin, wantUnlocked;
    game::eTypeTransition fade;
  } cases[] = {
      {80, 79, 8, 80, game::eTypeTransition::ToIngame},  // new LevelPlay 81: in game
      {81, 80, 7, 81, game::eTypeTransition::ToHome},    // new LevelPlay 82: home, no counter
      {12, 20, 8, 20, game::eTypeTransition::ToIngame},  // a replay keeps the unlocked level
  };
  for (const Case& c : cases) {
    MenuWorld w;
    w.user().LevelPlay.Set(c.levelPlay);
    w.user().LevelPlayUnlocked.Set(c.unlocked);
    w.user().LevelPullThePin.Set(7);
    // One collected item is stored first, so the empty list below proves that the skip cleared it.
    w.user().AddItemCollected(4);
    auto& menu = w.Open();
    menu.PressedSkipBtn();
    EXPECT_EQ(w.user().LevelPlay(), c.levelPlay + 1);
    EXPECT_EQ(w.user().LevelPullThePin(), c.wantPin) << c.levelPlay;
    EXPECT_EQ(w.user().LevelPlayUnlocked(), c.wantUnlocked) << c.levelPlay;
    EXPECT_TRUE(w.user().ItemCollected.empty());
    EXPECT_EQ(w.user().IsNewLevel(), 0);
    EXPECT_EQ(w.transition().lastKind, c.fade) << c.levelPlay;
    // The tracking name carries the level reached by the skip, not the one skipped: from 80 it is
    // lv_com_81, sent once.
    EXPECT_EQ(w.Count("lv_com_" + std::to_string(c.levelPlay + 1)), 1);
  }
}

TEST(IngameMenu, ButtonsThatChangeTheLevelWaitForControl) {
  MenuWorld w;
  w.user().LevelPlay.Set(9);
  auto& menu = w.Open();
  // The handlers are called directly below, so the block has to sit inside them; a button that
  // merely looks disabled would not pass. A fade count of 0 rules out both the skip and the reset.
  w.world->Get<engine::EventBus>()->Emit(game::EventVariables::DisableControl);
  menu.PressedSkipBtn();
  menu.PressedResetBtn();
  menu.PressedSettingBtn();
  EXPECT_EQ(w.user().LevelPlay(), 9);
  EXPECT_EQ(w.transition().fadeCount, 0);
  EXPECT_FALSE(w.IsOpen("Popups/SettingPopup"));
  // The home button always works.
  menu.PressedHomeBtn();
  EXPECT_EQ(w.transition().lastKind, game::eTypeTransition::ToHome);
}

// The fade is looked for three steps after the press, not within the call itself. Skip and reset
// can both fade ToIngame, so lastNewLevel is what tells a reload of the same level from an
// advance.
TEST(IngameMenu, ResetShowsTheReplayInterstitialThenReloadsTheLevel) {
  MenuWorld w;
  auto& menu = w.Open();
  menu.PressedResetBtn();
  w.Step(3);
  EXPECT_EQ(w.transition().lastKind, game::eTypeTransition::ToIngame);
  EXPECT_FALSE(w.transition().lastNewLevel);
  EXPECT_FALSE(menu.isOpen());
}

TEST(IngameMenu, HomeOverlayUntilTheFirstTapExceptOnTheVeryFirstLevel) {
  // With nothing unlocked the player goes straight into the level; with 3 unlocked the home
  // overlay and the user bar come first. After the tap both cases must end in the same state, so
  // the later checks do not depend on the value.
  for (int unlocked : {0, 3}) {
    MenuWorld w;
    // The tap below is sent as queued pointer events and not as a direct call, so this world needs
    // an input system.
    auto& input = w.world->AddSystem<engine::Input>();
    w.user().LevelPlayUnlocked.Set(unlocked);
    auto& menu = w.Open();
    w.Run(0.3);
    EXPECT_EQ(menu.homeContent->activeSelf(), unlocked != 0) << unlocked;
    EXPECT_EQ(menu.ingameContent->activeSelf(), unlocked == 0) << unlocked;
    EXPECT_EQ(w.IsOpen("MainUI/UserInfo"), unlocked != 0) << unlocked;
    EXPECT_TRUE(menu.settingContent->activeSelf());
    EXPECT_FALSE(menu.resetContent->activeSelf());
    // The first tap on the level starts play: the board fades out over a second.
    input.QueuePointerDown(0, {540, 900});
    // The press and the release are handled in separate steps, as a real tap spans more than one
    // frame.
    w.Step();
    input.QueuePointerUp(0, {540, 900});
    w.Step();
    EXPECT_TRUE(menu.playingGame);
    EXPECT_FALSE(menu.homeContent->activeSelf());
    EXPECT_TRUE(menu.ingameContent->activeSelf());
    EXPECT_FALSE(w.IsOpen("MainUI/UserInfo")) << "the bar closes as play starts";
    // Slightly longer than the one-second fade, after which the reset button takes the place of
    // the settings button.
    w.Run(1.1);
    EXPECT_FLOAT_EQ(menu.levelProgressGroup->alpha(), 0);
    EXPECT_TRUE(menu.resetContent->activeSelf());
    EXPECT_FALSE(menu.settingContent->activeSelf());
  }
}

TEST(IngameMenu, MagnetIsFreeOnceThenBehindAnAdOutsidePullThePin) {
  MenuWorld w;
  w.gm().currentModeGame = game::eModeGame::Tunnelix;
  w.world->Find("Shell")->GetComponent<game::RemoteConfigStore>()->homeConfig.canGoHome = true;
  w.user().LevelPlay.Set(10);
  auto& menu = w.Open();
  EXPECT_FALSE(menu.magnetObj->activeSelf()) << "not before level 11";
  w.user().LevelPlay.Set(11);
  // A new LevelPlay alone does not refresh an open menu; SetInfoLevel() decides again whether the
  // magnet is offered and under which badge.
  menu.SetInfoLevel();
  EXPECT_TRUE(menu.magnetObj->activeSelf());
  EXPECT_TRUE(menu.tutMagnet->activeSelf());
  EXPECT_FALSE(menu.adMagnet->activeSelf());
  menu.PressedMagnetBtn();
  EXPECT_EQ(w.user().TutMagnet(), 1);
  EXPECT_FALSE(menu.magnetObj->activeSelf()) << "used";
  // The free use stored TutMagnet as 1, so the same call now offers the magnet again with the ad
  // badge.
  menu.SetInfoLevel();
  EXPECT_TRUE(menu.adMagnet->activeSelf());
  // A failed ad gives no magnet; a watched one does.
  w.ads().Script({engine::AdOutcome::ClosedEarly});
  // Only one ad outcome is scripted. This press uses it up, and the next one gets the ad system's
  // default result, which is expected to count as watched.
  menu.PressedMagnetBtn();
  w.Step(3);
  EXPECT_TRUE(menu.magnetObj->activeSelf());
  menu.PressedMagnetBtn();
  w.Step(3);
  EXPECT_FALSE(menu.magnetObj->activeSelf());
}

TEST(IngameMenu, ChestPaysTheFreeDrawThenWaitsForTheAdOrTheWayOut) {
  MenuWorld w;
  // Starting from zero makes each balance after the free draw equal to the prize itself, so it can
  // be looked up directly in the lists of possible values.
  w.user().Coin.Set(0);
  w.user().Diamond.Set(0);
  auto& menu = w.Open();
  menu.ShowChest();
  EXPECT_TRUE(menu.objChest->activeSelf());
  w.Run(0.8);  // the free chest has jumped in
  ASSERT_TRUE(menu.btnFreeChest->gameObject().activeSelf());
  menu.btnFreeChest->Press();
  w.Run(1.2);  // "open" plays, then the card
  int coin = w.user().Coin(), diamond = w.user().Diamond();
  EXPECT_NE(std::find(menu.coinFreeValues.begin(), menu.coinFreeValues.end(), coin),
            menu.coinFreeValues.end());
  EXPECT_NE(std::find(menu.diamondFreeValues.begin(), menu.diamondFreeValues.end(), diamond),
            menu.diamondFreeValues.end());
  EXPECT_EQ(menu.coinChestTxt->text, "+" + std::to_string(coin));
  w.Run(2.8);  // 2 s later the ad chest comes
  ASSERT_TRUE(menu.btnAdsChest->gameObject().activeSelf());
  EXPECT_FALSE(menu.btnLoseChest->gameObject().activeSelf()) << "the way out comes later";
  // A failed ad changes nothing and the chest keeps waiting.
  w.ads().Script({engine::AdOutcome::ClosedEarly});
  menu.btnAdsChest->Press();
  // This run covers the failed ad and also the remaining delay before the way out appears, which
  // is why both are checked after it.
  w.Run(3.2);
  EXPECT_EQ(w.user().Coin(), coin);
  EXPECT_TRUE(menu.objChest->activeSelf());
  ASSERT_TRUE(menu.btnLoseChest->gameObject().activeSelf());
  menu.btnLoseChest->Press();
  // No time passes after the press: declining closes the chest within the call.
  EXPECT_FALSE(menu.objChest->activeSelf());
}

TEST(IngameMenu, TheAdChestPaysDoubleOrALockedSkin) {
  for (bool allSkinsOwned : {true, false}) {
    MenuWorld w;
    // With ids 1 to 23 all owned there is no locked skin left to give, which forces the coin and
    // diamond prize; in the other pass a skin must be given.
    if (allSkinsOwned)
      for (int id = 1; id <= 23; ++id) w.user().AddSkinUnlocked(id);
    auto& menu = w.Open();
    menu.ShowChest();
    w.Run(0.8);
    menu.btnFreeChest->Press();
    // Equals the 1.2 s and 2.8 s waits of the previous test together: the free card has been shown
    // and the ad chest has arrived.
    w.Run(4.0);
    // Taken after the free draw, so the differences below hold only what the ad chest paid.
    int coin = w.user().Coin(), diamond = w.user().Diamond();
    menu.btnAdsChest->Press();
    w.Run(1.5);
    if (allSkinsOwned) {
      int paid = w.user().Coin() - coin;
      EXPECT_EQ(menu.coinChestTxt->text, "+" + std::to_string(paid));
      // The amount is drawn at random, so doubling is checked by its trace: twice a whole number
      // is even.
      EXPECT_EQ(paid % 2, 0);
      EXPECT_GT(paid, 0);
      EXPECT_GT(w.user().Diamond(), diamond);
    } else {
      int skin = w.user().CurrentSkinUsing();
      EXPECT_GE(skin, 1);
      // Ids 8, 14 and 16 must not come out of the chest. The skin that does is both unlocked and
      // put on, which is why CurrentSkinUsing identifies it.
      EXPECT_TRUE(skin != 8 && skin != 14 && skin != 16);
      EXPECT_TRUE(w.user().CheckSkinUnlock(skin));
      EXPECT_EQ(w.Count("skin_tracking"), 3);
      EXPECT_EQ(w.user().Coin(), coin) << "a skin instead of coins";
    }
    // Together with the 1.5 s above this is 2.5 s after the press, past the 2 s closing delay.
    w.Run(1);
    EXPECT_FALSE(menu.objChest->activeSelf()) << "closed 2 s after the ad";
  }
}

TEST(IngameInfo, ShowsTheNextLevelAndItsRunThenPlayStartsIt) {
  MenuWorld w;
  w.user().LevelPlay.Set(3);
  w.user().LevelPlayUnlocked.Set(2);
  // A count and not a flag, so a StartGame sent twice would fail too.
  int started = 0;
  w.world->Get<engine::EventBus>()->Subscribe(game::EventVariables::StartGame,
                                              [&](const std::any&) { ++started; });
  auto* info = dynamic_cast<game::IngameInfo*>(w.stack->Init("", "MainUI/IngameInfo"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->levelTxt->text, "LEVEL 3");
  EXPECT_FALSE(info->decorButton->activeSelf()) << "the city from level 4 on";
  // The expected number of dots comes from the same calculation over the shipped campaign, so the
  // test keeps up with changes in the level list. The 2 added below stands for the mode icons at
  // either end.
  int dots = game::ProgressBoard::Compute(3, game::ProgressBoard::CampaignMode).dots();
  EXPECT_GT(dots, 1);
  EXPECT_EQ(info->levelProgressparent->childCount(), 2 + dots) << "the shipped campaign's run";
  EXPECT_TRUE(w.IsOpen("MainUI/UserInfo"));
  info->playButton->Press();
  EXPECT_FALSE(info->isOpen());
  EXPECT_EQ(started, 1);
}
