// The home screen: its level title, the character in the skin in use (again on UpdateSkin), the
// city shortcut from the first area's level, PLAY and its refusals, the test panel.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "shell/EventID.h"
#include "shell/RemoteConfigStore.h"
#include "ui/HomeMenu.h"
#include "ui/MainMenuVipPro.h"
#include "ui/UiWorld.h"

using game::HomeMenu;

namespace {

struct HomeWorld : UiWorld {
  // A 20-entry campaign: pull-the-pin levels, each entry its own area background.
  HomeWorld() {
    auto& lv = game::RemoteConfigStore::Instance()->levelConfig.Lv;
    lv.clear();
    for (int i = 1; i <= 20; ++i) lv.push_back("3-" + std::to_string(i) + "-0");
    gm().isTest = true;
  }
  HomeMenu& Open() {
    auto* home = dynamic_cast<HomeMenu*>(stack->Init("ui/", "MainUI/HomeMenu 2"));
    EXPECT_NE(home, nullptr);
    Step(2);
    return *home;
  }
  std::string Worn(HomeMenu& h) { return h.playerSke->skeleton()->skin().name(); }
};

}  // namespace

TEST(HomeMenu, ShowsTheNextLevelAndDressesTheCharacterAgainOnUpdateSkin) {
  HomeWorld w;
  w.user().LevelPlayUnlocked.Set(12);
  w.user().CurrentSkinUsing.Set(3);
  auto& home = w.Open();
  EXPECT_EQ(home.levelTxt->text, "LEVEL 13");
  EXPECT_EQ(w.Worn(home), "3");
  w.user().CurrentSkinUsing.Set(5);
  w.world->Get<game::EventDispatcher>()->Post(game::EventID::UpdateSkin);
  w.Step(1);
  EXPECT_EQ(w.Worn(home), "5");
  EXPECT_FALSE(home.testContent->activeSelf());
  home.testButton->Press();
  EXPECT_TRUE(home.testContent->activeSelf());
  home.closeTestButton->Press();
  EXPECT_FALSE(home.testContent->activeSelf());
  home.OpenSkinShop();
  EXPECT_FALSE(home.skinShopNotifi->activeSelf());
}

TEST(HomeMenu, TheCityShortcutShowsFromTheFirstAreasLevel) {
  for (int offset : {-1, 0, 1}) {
    HomeWorld w;
    ASSERT_FALSE(w.user().levelUnlockArea.empty());
    int first = w.user().levelUnlockArea[0];
    w.user().LevelPlay.Set(first + offset);
    auto& home = w.Open();
    EXPECT_EQ(home.decorButton->activeSelf(), offset >= 0) << "LevelPlay " << first + offset;
  }
}

TEST(HomeMenu, PlayStartsTheNextLevelOrSaysComingSoonAndStoresNothing) {
  struct Case {
    int unlocked;
    bool starts;
  } cases[] = {{12, true}, {0, true}, {80, false}, {19, true}, {20, false}, {25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    HomeWorld w;  // 20 entries: level 21 and on are past the sequence
    w.user().LevelPlayUnlocked.Set(c.unlocked);
    w.user().LevelPlay.Set(4);
    auto& home = w.Open();
    int fades = w.transition().fadeCount;
    engine::LogCapture log;
    home.playButton->Press();
    EXPECT_EQ(w.user().LevelPlay(), c.starts ? c.unlocked + 1 : 4);
    EXPECT_EQ(w.transition().fadeCount, fades + (c.starts ? 1 : 0));
    EXPECT_EQ(log.Contains("Comming Soon"), !c.starts);
    if (c.starts) {
      EXPECT_FALSE(w.gm().isTest);
      EXPECT_EQ(w.transition().lastKind, game::eTypeTransition::ToIngame);
    }
  }
}

TEST(HomeMenu, TestButtonsEnterTestModeInTheirModesScene) {
  struct Case {
    engine::Ref<engine::Button> HomeMenu::*button;
    game::eModeGame mode;
  } cases[] = {{&HomeMenu::testBalloonButton, game::eModeGame::Brevik},
               {&HomeMenu::testEscapeButton, game::eModeGame::Tunnelix},
               {&HomeMenu::testPinPullButton, game::eModeGame::PullThePin},
               {&HomeMenu::testRacingButton, game::eModeGame::Racing}};
  for (const Case& c : cases) {
    HomeWorld w;
    w.gm().isTest = false;
    w.gm().currentModeGame = game::eModeGame::Map;
    auto& home = w.Open();
    home.OpenTestContent();
    (home.*c.button)->Press();
    EXPECT_TRUE(w.gm().isTest);
    EXPECT_EQ(w.gm().currentModeGame, c.mode);
  }
}

TEST(MainMenuVipPro, ShowsTheStoredLevelInAScreenTallFrameAndPlaysIt) {
  HomeWorld w;
  w.user().LevelPlay.Set(7);
  w.user().CurrentSkinUsing.Set(2);
  auto* vip = dynamic_cast<game::MainMenuVipPro*>(w.stack->Init("ui/", "MainUI/MainMenuVipPro"));
  ASSERT_NE(vip, nullptr);
  w.Step(2);
  EXPECT_EQ(vip->levelTxt->text, "LEVEL 7");
  EXPECT_EQ(vip->playerSke->skeleton()->skin().name(), "2");
  engine::Vec2 side = vip->bgTrans->sizeDelta;
  EXPECT_EQ(side.x, side.y) << "a square";
  EXPECT_GT(side.y, 0);
  int fades = w.transition().fadeCount;
  vip->playButton->Press();
  EXPECT_EQ(w.user().LevelPlay(), 7);
  EXPECT_EQ(w.transition().fadeCount, fades + 1);
  EXPECT_FALSE(w.gm().isTest);
}
