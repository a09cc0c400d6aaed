// The start-up scene's controls: the back key acting as a button, the network panel's retry
// button, and the fade overlay that follows the cover and blocks touches while it shows.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "shell/AndroidBackButton.h"
#include "shell/ComingSoonPanel.h"
#include "shell/NetworkManager.h"
#include "shell/TransitionFX.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"

using namespace game;

TEST(StartupScreensTest, TheBackKeyPressesTheButtonOnlyWhileItIsActiveAndInteractable) {
  ShellWorld w;
  auto& input = w.world->AddSystem<engine::Input>();
  auto& go = w.world->CreateGameObject("Close");
  auto& button = go.AddComponent<engine::Button>();
  go.AddComponent<AndroidBackButton>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  struct Step {
    bool active, interactable, escape;
    int clicksAfter;
  };
  const Step steps[] = {
      {true, true, false, 0},  // no key, no click
      {true, true, true, 1},   // key down: one click
      {true, true, false, 1},  // held (released below): no repeat
      {false, true, true, 1},  // hidden button: nothing
      {true, false, true, 1},  // not interactable: nothing
      {true, true, true, 2},
  };
  for (const Step& s : steps) {
    go.SetActive(s.active);
    button.interactable = s.interactable;
    if (s.escape) input.QueueKey(engine::KeyCode::Escape, true);
    w.world->StepHeadless();
    input.QueueKey(engine::KeyCode::Escape, false);
    w.world->StepHeadless();
    EXPECT_EQ(clicks, s.clicksAfter);
  }
}

TEST(StartupScreensTest, RetryButtonHidesTheNetworkPanel) {
  ShellWorld w;
  auto& panel = w.world->CreateGameObject("Panel");
  auto& retry = w.world->CreateGameObject("Retry");
  auto& retryButton = retry.AddComponent<engine::Button>();
  retry.transform().SetParent(&panel.transform(), false);
  auto& holder = w.world->CreateGameObject("Network");
  auto& net = holder.AddComponent<NetworkManager>();
  net.panel = engine::Ref<engine::GameObject>(&panel);
  net.retryButton = engine::Ref<engine::Button>(&retryButton);
  w.world->StepHeadless();
  net.ShowPanel();
  EXPECT_TRUE(panel.activeSelf());
  retryButton.Press();
  EXPECT_FALSE(panel.activeSelf());
}

TEST(StartupScreensTest, FadeOverlayFollowsTheCoverAndShowsTheModesTitle) {
  ShellWorld w;
  w.Manager().currentModeGame = eModeGame::Tunnelix;
  auto& overlay = w.world->CreateGameObject("TransitionFX");
  auto& group = overlay.AddComponent<engine::CanvasGroup>();
  auto& logo = w.world->CreateGameObject("Logo");
  auto& title = logo.AddComponent<engine::Text>();
  auto& fx = overlay.AddComponent<TransitionFX>();
  fx.logo = engine::Ref<engine::GameObject>(&logo);
  fx.listLogo = {"Balloon Flight", "Prison Escape", "Pull the Pin"};
  group.SetAlpha(0);
  group.blocksRaycasts = false;
  fx.StartFade(nullptr);
  EXPECT_EQ(title.text, "Prison Escape");
  w.world->StepHeadless();
  EXPECT_GT(group.alpha(), 0.0f);
  EXPECT_TRUE(group.blocksRaycasts) << "a covering fade swallows touches";
  while (fx.currentState() == "TransitionMaskIn") w.world->StepHeadless();
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  fx.EndFade(nullptr);
  while (fx.currentState() == "TransitionMaskOut") w.world->StepHeadless();
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  EXPECT_FALSE(group.blocksRaycasts) << "a clear screen lets touches through";
}

// A mode that is not in the game yet must not trap the player on its campaign entry.
// Skipping a coming-soon entry follows the campaign's progress rules (LevelPlayUnlocked rises
// only as a win would raise it), past the last entry it plays the last level again, and the
// next start-up opens the scene of the entry the player now stands on.
TEST(StartupScreensTest, ComingSoonSkipFollowsTheProgressRules) {
  ShellWorld w;
  auto& config = w.Config();
  config.levelConfig.Lv = {"2-1-0", "3-1-0", "5-1-0"};
  config.gameConfig.modeRacingOn = false;
  w.Manager();
  w.world->CreateGameObject("TransitionMenu").AddComponent<TransitionMenu>();
  auto& go = w.world->CreateGameObject("ComingSoon");
  auto& button = go.AddComponent<engine::Button>();
  auto& panel = go.AddComponent<ComingSoonPanel>();
  panel.continueButton = engine::Ref<engine::Button>(&button);
  w.world->StepHeadless();
  auto& user = UserConfig::Instance();
  user.Attach(*w.settings);
  struct Case {
    int levelPlay, unlocked;
    int expectLevelPlay, expectUnlocked;
  } cases[] = {
      {1, 0, 2, 1},  // the next level in order: unlocked as by a win
      {1, 1, 2, 1},  // a replayed level unlocks nothing more
      {2, 0, 3, 0},  // standing past the unlocked ones: only the position moves
      {3, 2, 4, 3},  // the last entry: the campaign is finished
      {4, 3, 3, 3},  // finished: the last level again
  };
  for (const Case& c : cases) {
    user.LevelPlay.Set(c.levelPlay);
    user.LevelPlayUnlocked.Set(c.unlocked);
    user.IsNewLevel.Set(1);
    user.AddItemCollected(7);
    button.Press();
    EXPECT_EQ(user.LevelPlay(), c.expectLevelPlay) << c.levelPlay;
    EXPECT_EQ(user.LevelPlayUnlocked(), c.expectUnlocked) << c.levelPlay;
    if (c.expectLevelPlay > c.levelPlay) {
      EXPECT_EQ(user.IsNewLevel(), 0) << c.levelPlay;
      EXPECT_TRUE(user.ItemCollected.empty()) << "a skipped level's items are forgotten";
    }
  }
  EXPECT_EQ(user.LevelEscape(), 2) << "skipping the escape entry moved the escape counter";

  // After skipping the first entry, a restart opens the scene the loader will play.
  user.LevelPlay.Set(1);
  user.LevelPlayUnlocked.Set(1);
  button.Press();
  w.settings->SetInt("IsFirstPlay", 1);
  UserConfig restarted;
  restarted.Attach(*w.settings);
  restarted.Init();
  EXPECT_EQ(w.Manager().currentModeGame, eModeGame::PullThePin) << "entry 2 is 3-1-0";

  // An inserted race is skipped by the racing counter alone.
  config.gameConfig.modeRacingOn = true;
  user.LevelPlay.Set(2);
  user.LevelRacing.Set(1);
  button.Press();
  EXPECT_EQ(user.LevelPlay(), 2);
  EXPECT_EQ(user.LevelRacing(), 2);

  panel.skipsEntry = false;  // the city map only goes back
  user.LevelPlay.Set(2);
  button.Press();
  EXPECT_EQ(user.LevelPlay(), 2);
}
