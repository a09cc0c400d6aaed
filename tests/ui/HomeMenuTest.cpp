// The home screen: its level title, the character in the skin in use (again on UpdateSkin), the
// city shortcut from the first area's level, PLAY and its refusals, the test panel.
#include <gtest/gtest.h>

#include "engine/canvas/Toggle.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "shell/EventID.h"
#include "shell/GameData.h"
#include "shell/RemoteConfigStore.h"
#include "shell/SceneLoadManager.h"
#include "shell/TransitionMenu.h"
#include "ui/Badges.h"
#include "ui/HomeMenu.h"
#include "ui/MainMenuVipPro.h"
#include "ui/SettingMenu.h"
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

// A seed whose first draws are the coin flip `flip` and then the 0..10 draw `draw`: the badges
// make exactly these two draws.
uint64_t SeedDrawing(int flip, int draw) {
  for (uint64_t seed = 1;; ++seed) {
    engine::Random r(seed);
    if (r.Range(0, 2) == flip && r.Range(0, 11) == draw) return seed;
  }
}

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

// The level started from the home comes on screen in its own mode's scene, whatever scene the
// home was in: entry 12 (level 13) is a prison-escape level in this campaign.
TEST(HomeMenu, PlayLoadsTheSceneOfTheNextLevelsMode) {
  HomeWorld w;
  auto& lv = game::RemoteConfigStore::Instance()->levelConfig.Lv;
  lv[12] = "2-4-0";
  w.user().LevelPlayUnlocked.Set(12);
  auto& home = w.Open();
  home.playButton->Press();
  EXPECT_EQ(w.user().LevelPlay(), 13);
  EXPECT_EQ(game::TransitionMenu::SceneForCurrentEntry(),
            static_cast<int>(game::eModeGame::Tunnelix));
}

// The shortcut badges: a coin flip picks the city badge (shown on a draw of 0..7) or the skin
// badge, which on the home needs some common skin already owned.
TEST(HomeMenu, BadgesFollowTheCoinFlipTheDrawAndTheOwnedSkinTest) {
  struct Case {
    int flip, draw;
    bool commonSkinOwned;
    bool decorShown, skinShown;
  } cases[] = {
      // the skin is bought after the cases without it: one world serves them all
      {1, 0, false, true, false}, {0, 7, false, false, false}, {1, 7, true, true, false},
      {1, 8, true, false, false}, {0, 7, true, false, true},   {0, 8, true, false, false},
  };
  HomeWorld w;
  auto& skins = game::RemoteConfigStore::Instance()->skinConfig;
  skins.skinCommonDefaults1 = {5};
  skins.skinCommonDefaults2 = {};
  auto& home = w.Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "flip " << c.flip << " draw " << c.draw << " owned " << c.commonSkinOwned);
    if (c.commonSkinOwned && !w.user().CheckSkinUnlock(5)) w.user().AddSkinUnlocked(5);
    home.skinShopNotifi->SetActive(false);
    home.decorNotifi->SetActive(false);
    w.world->random().Seed(SeedDrawing(c.flip, c.draw));
    game::DrawShortcutBadges(*w.world, home.skinShopNotifi.Get(), home.decorNotifi.Get(),
                             game::eSkinBadgeReason::SomeCommonSkinOwned);
    EXPECT_EQ(home.decorNotifi->activeSelf(), c.decorShown);
    EXPECT_EQ(home.skinShopNotifi->activeSelf(), c.skinShown);
  }
}

// The home's corner holds the expanding gear strip, its only settings control: the gear opens
// the three switches and a switch mutes its setting at once.
TEST(HomeMenu, TheCornerGearOpensTheQuickSettingsStrip) {
  HomeWorld w;
  game::GameData::I()->SetMusic(true);
  auto& home = w.Open();
  EXPECT_EQ(home.settingButton.Get(), nullptr) << "no second settings control";
  engine::Transform* corner = home.transform().Find("Safe/Settings");
  ASSERT_NE(corner, nullptr);
  auto* strip = corner->gameObject().GetComponent<game::SettingMenu>();
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->mainButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(strip->isExpanded);
  strip->mainButton->Press();
  w.Run(1.0);
  EXPECT_TRUE(strip->isExpanded);
  game::SettingMenuItem& music = *strip->menuItems[0];
  ASSERT_EQ(music.settingItemType, game::SettingMenuItem::Music);
  EXPECT_FALSE(music.toggle->isOn) << "music plays: the switch is not slashed";
  music.toggle->SetIsOn(true);
  EXPECT_FALSE(game::GameData::I()->Music());
  strip->mainButton->Press();
  w.Run(1.0);
  EXPECT_FALSE(strip->isExpanded);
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
    auto& loader = w.world->CreateGameObject("Loader").AddComponent<game::SceneLoadManager>();
    (home.*c.button)->Press();
    EXPECT_TRUE(w.gm().isTest);
    EXPECT_EQ(w.gm().currentModeGame, c.mode);
    EXPECT_TRUE(loader.isLoading) << "the mode's scene is asked for";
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
