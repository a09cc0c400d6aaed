// The pull-the-pin level bar: its title, replay (ignored once the level has settled) and skip
// (moves the counters on without unlocking a level).
#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "shell/EventID.h"
#include "ui/GameMenu.h"
#include "ui/UiWorld.h"

using game::GameMenu;

namespace {

// A UI world with a bar wired by hand. The two callbacks stand for the level's state: `settled` is
// read through `this` on each call, so a test changes the bar's answer just by setting the field.
struct BarWorld : UiWorld {
  GameMenu* bar = nullptr;
  bool settled = false;
  BarWorld() {
    auto& go = world->CreateGameObject("GameMenu");
    bar = &go.AddComponent<GameMenu>();
    bar->levelTxt = &world->CreateGameObject("Level").AddComponent<engine::Text>();
    bar->replayButton = &world->CreateGameObject("Replay").AddComponent<engine::Button>();
    bar->pauseButton = &world->CreateGameObject("Pause").AddComponent<engine::Button>();
    bar->skipLevelButton = &world->CreateGameObject("Skip").AddComponent<engine::Button>();
    bar->levelSettled = [this] { return settled; };
    bar->flowRunning = [] { return true; };
    // Stepped only after the text, buttons and callbacks are set, so the bar's first frames find
    // them in place.
    Step(2);
  }
};

}  // namespace

TEST(GameMenu, SkipMovesBothCountersSendsTheLevelAndUnlocksNothing) {
  BarWorld w;
  w.user().LevelPullThePin.Set(7);
  w.user().LevelPlay.Set(12);
  w.user().LevelPlayUnlocked.Set(12);
  w.user().IsNewLevel.Set(1);
  w.bar->Reset();
  // The title follows LevelPullThePin (7), not LevelPlay (12), which is why the test gives them
  // different values.
  EXPECT_EQ(w.bar->levelTxt->text, "LEVEL 7");
  // Fades are compared with a count taken here, so any from the setup don't matter.
  int fades = w.transition().fadeCount;
  w.bar->skipLevelButton->Press();
  EXPECT_EQ(w.user().LevelPullThePin(), 8);
  EXPECT_EQ(w.user().LevelPlay(), 13);
  // Stays at 12 while LevelPlay moves to 13: a skipped level isn't counted as unlocked.
  EXPECT_EQ(w.user().LevelPlayUnlocked(), 12);
  EXPECT_EQ(w.user().IsNewLevel(), 0);
  // The event's name carries LevelPlay after the skip, 12 + 1.
  EXPECT_EQ(w.Count("lv_com_13"), 1);
  EXPECT_EQ(w.transition().fadeCount, fades + 1);
  EXPECT_EQ(w.transition().lastKind, game::eTypeTransition::ToIngame);
  // The next level's initialisation resets the bar.
  w.world->Get<game::EventDispatcher>()->Post(game::EventID::ResetGameMenu);
  EXPECT_EQ(w.bar->levelTxt->text, "LEVEL 8");

  w.bar->flowRunning = [] { return false; };
  w.bar->skipLevelButton->Press();
  EXPECT_EQ(w.user().LevelPullThePin(), 8) << "no pull-the-pin flow: nothing to skip";
}

TEST(GameMenu, ReplayIsIgnoredOnceTheLevelHasSettledAndPauseDoesNothing) {
  BarWorld w;
  int fades = w.transition().fadeCount;
  w.settled = true;  // won, lost or still being placed
  w.bar->replayButton->Press();
  EXPECT_EQ(w.transition().fadeCount, fades);
  // An ignored press must not use up the replay: the same button has to work below once `settled`
  // is false.
  EXPECT_TRUE(w.bar->replayButton->interactable);
  w.bar->pauseButton->Press();
  EXPECT_EQ(w.transition().fadeCount, fades);
  w.settled = false;
  w.bar->replayButton->Press();
  EXPECT_EQ(w.transition().fadeCount, fades + 1);
  EXPECT_FALSE(w.bar->replayButton->interactable) << "one replay per level";
  // An accepted replay leaves the button disabled until Reset, which each new level triggers,
  // turns it on again.
  w.bar->Reset();
  EXPECT_TRUE(w.bar->replayButton->interactable);
}

// The bar shows only in a developer's play; in the campaign the in-game header names the level.
TEST(GameMenu, TheBarShowsOnlyInTestModeOrACommandLineLevel) {
  // Either flag alone is enough to show the bar; with neither it is hidden.
  struct Case {
    bool isTest, directLevel, shown;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.isTest) + " " + std::to_string(c.directLevel));
    UiWorld w;
    // Both flags are set before the GameMenu exists, so its first step already sees them.
    w.gm().isTest = c.isTest;
    w.gm().directLevel = c.directLevel;
    auto& go = w.world->CreateGameObject("GameMenu");
    auto& strip = w.world->CreateGameObject("Bar", &go.transform());
    // The strip is a child object, so hiding it leaves the GameMenu's own object active.
    go.AddComponent<GameMenu>().bar = &strip;
    w.Step(1);
    EXPECT_EQ(strip.activeSelf(), c.shown);
  }
}
