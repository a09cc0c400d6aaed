// The small pieces: the result-page switcher, the settings page button, the panel with show and
// hide states, and the canvas drawing-order override.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/canvas/Canvas.h"
#include "shell/AudioManager.h"
#include "shell/UIManager.h"
#include "ui/CanvasOverrideSetup.h"
#include "ui/HomeSetting.h"
#include "ui/PopupPanel.h"
#include "ui/UIController.h"
#include "ui/UiWorld.h"

namespace {

// A scene with five empty pages under one UIManager. The object names matter: they are what
// currentPage() reports and what the callers switch to. The list is filled before the first step,
// so the manager starts with all its pages.
struct PagesWorld : UiWorld {
  game::UIManager* pages = nullptr;
  PagesWorld() {
    auto& root = world->CreateGameObject("Pages");
    pages = &root.AddComponent<game::UIManager>();
    for (const char* name : {"Default", "Revive", "Lose", "Victory", "SettingPage"}) {
      auto& page = world->CreateGameObject(name);
      page.transform().SetParent(&root.transform());
      pages->pages.push_back(&page);
    }
    Step(2);
  }
};

}  // namespace

TEST(UIController, ShowsEachResultPageAndReviveGoesBackToTheDefault) {
  PagesWorld w;
  auto& ui = w.world->CreateGameObject("UI").AddComponent<game::UIController>();
  struct Case {
    void (game::UIController::*call)();
    const char* page;
  } cases[] = {{&game::UIController::ShowRevivePanel, "Revive"},
               {&game::UIController::ShowLosePanel, "Lose"},
               {&game::UIController::ShowVictory, "Victory"},
               {&game::UIController::ReviveClick, "Default"}};
  // One world serves all rows, each starting on the page the last one left. ReviveClick comes last
  // so that it has the Victory page to leave.
  for (const Case& c : cases) {
    (ui.*c.call)();
    EXPECT_EQ(w.pages->currentPage(), c.page);
  }
  // The page is already Default from the last row, so what counts here is that the call gets
  // through without the camera.
  ui.NextLevelClick();  // no balloon camera in this scene: skipped
  EXPECT_EQ(w.pages->currentPage(), "Default");
}

TEST(HomeSetting, PlaysButtonAndShowsTheSettingsPage) {
  PagesWorld w;
  // Installed before the AudioManager object is created, so the engine's audio is present when the
  // manager starts. It also keeps the record of played clips that is counted below.
  auto& audio = engine::InstallAudio(*w.world, true);
  w.world->CreateGameObject("Audio").AddComponent<game::AudioManager>();
  auto& button = w.world->CreateGameObject("Gear").AddComponent<game::HomeSetting>();
  w.Step(2);
  button.SettingClick();
  w.Step(2);
  EXPECT_EQ(w.pages->currentPage(), "SettingPage");
  EXPECT_EQ(audio.CountPlayed("button"), 1);
}

TEST(PopupPanel, ShowAndHideRaiseTheirFlagsAndNotifications) {
  UiWorld w;
  auto& go = w.world->CreateGameObject("Panel");
  auto& content = w.world->CreateGameObject("Content");
  content.transform().SetParent(&go.transform());
  // A scale other than 1 is remembered on purpose: an effect that ended at a fixed scale of 1
  // would fail the check after the show.
  content.transform().SetLocalScale({2, 2});
  auto& panel = go.AddComponent<game::PopupPanel>();
  panel.mainContent = &content;
  panel.UpdateOriginalScale();
  int shown = 0, hidden = 0;
  panel.OnShowDone.Connect([&] { ++shown; });
  panel.OnHideDone.Connect([&] { ++hidden; });
  content.SetActive(false);

  panel.ShowPopupPanel({0.3f, 0.0f, ""});
  // The flags are read before any time passes, so the call itself must switch the content on and
  // enter the showing state. The 0.5 s run then outlasts the 0.3 given to the effect.
  EXPECT_TRUE(content.activeSelf());
  EXPECT_TRUE(panel.IsShowing());
  EXPECT_TRUE(panel.IsShowingOrHiding());
  EXPECT_FALSE(panel.IsHiding());
  w.Run(0.5);
  EXPECT_FALSE(panel.IsShowingOrHiding());
  EXPECT_EQ(shown, 1);
  EXPECT_NEAR(content.transform().localScale().x, 2, 1e-4) << "back at its remembered scale";

  panel.HidePopupPanel({0.3f, 0.0f, ""});
  EXPECT_TRUE(panel.IsHiding());
  EXPECT_TRUE(content.activeSelf()) << "hidden only when the effect is done";
  w.Run(0.5);
  EXPECT_FALSE(panel.IsHiding());
  // The content goes off only at the end of the effect, together with the one OnHideDone signal.
  EXPECT_FALSE(content.activeSelf());
  EXPECT_EQ(hidden, 1);

  content.transform().SetLocalPosition({5, 7});
  panel.UpdateOriginalPos();
  EXPECT_EQ(panel.originalPos(), (engine::Vec2{5, 7}));
}

TEST(CanvasOverrideSetup, GivesItsObjectsCanvasItsDrawingOrder) {
  UiWorld w;
  auto& go = w.world->CreateGameObject("Over");
  // The object is inactive while the component is added, so both fields are filled in before
  // activation puts them to use.
  go.SetActive(false);
  auto& setup = go.AddComponent<game::CanvasOverrideSetup>();
  setup.layerName = "UI";
  setup.sortingOrder = 12;
  go.SetActive(true);
  // The test adds no Canvas itself; one found here was brought by the setup component.
  auto* canvas = go.GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 12);
}
