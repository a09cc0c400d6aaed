// The level list: the three looks of a level button, what a tap starts or refuses, the pages
// kept and parked, the page dots, the close, and a button without its level number.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "shell/RemoteConfigStore.h"
#include "ui/ItemSelectLevelController.h"
#include "ui/SelectLevelPopup.h"
#include "ui/UiWorld.h"

using game::ItemSelectLevelController;
using game::SelectLevelPopup;

namespace {

// Each test builds its own world, sets the user's progress, calls Open, and then reads or presses
// the buttons that Button finds by level number. Progress goes in before Open, because the looks
// checked afterwards are those of that opening.
struct LevelListWorld : UiWorld {
  // A 20-entry campaign, shorter than the list's 85 buttons.
  LevelListWorld() {
    // Levels 21 to 85 have a button but no entry, which is the gap the "Coming Soon" test needs.
    game::RemoteConfigStore::Instance()->levelConfig.Lv.assign(20, "3-1-0");
    // Starts true so that the tap test can see a started level turn it off.
    gm().isTest = true;
  }
  // A popup pushed again after a Pop is expected to be the same object: the paging test keeps its
  // first reference and reads it after later calls.
  SelectLevelPopup& Open() {
    auto* popup = dynamic_cast<SelectLevelPopup*>(stack->Push("Popups/SelectLevelPopup"));
    EXPECT_NE(popup, nullptr);
    Step(2);
    return *popup;
  }
  // Takes the first match, so a doubled number would go unnoticed here; returns null when no
  // button carries the level, and callers check for that before use.
  ItemSelectLevelController* Button(SelectLevelPopup& p, int level) {
    for (auto* b : p.gameObject().GetComponentsInChildren<ItemSelectLevelController>(true))
      if (b->level == level) return b;
    return nullptr;
  }
};

}  // namespace

TEST(SelectLevel, EachButtonShowsWhetherItIsPlayedNextOrLocked) {
  LevelListWorld w;
  w.user().LevelPlayUnlocked.Set(12);  // the next level to beat is 13
  auto& popup = w.Open();
  // Levels 12, 13 and 14 sit on both sides of the boundary, and 17 shows that a level further on
  // looks just like the first locked one. A locked button still holds its number as text; only the
  // text's object is hidden.
  struct Case {
    int level;
    const char* frame;
    bool number, glow, lock;
  } cases[] = {{1, "UI/LevelFrameBlue", true, false, false},
               {12, "UI/LevelFrameBlue", true, false, false},
               {13, "UI/LevelFrameGreen", true, true, false},
               {14, "UI/LevelFrameGray", false, false, true},
               {17, "UI/LevelFrameGray", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ItemSelectLevelController* b = w.Button(popup, c.level);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->currLevelMode, 13);
    EXPECT_EQ(b->frameAvatarImage->sprite, c.frame);
    EXPECT_EQ(b->levelText->text, std::to_string(c.level));
    EXPECT_EQ(b->levelText->gameObject().activeSelf(), c.number);
    EXPECT_EQ(b->bgCurr->activeSelf(), c.glow);
    EXPECT_EQ(b->iconLock->activeSelf(), c.lock);
  }
  // 85 buttons, numbered 1..85 once each.
  auto all = popup.gameObject().GetComponentsInChildren<ItemSelectLevelController>(true);
  // The size and the loop together prove the numbering: 85 buttons in which 85 different numbers
  // are found leave no room for a duplicate.
  ASSERT_EQ(all.size(), 85u);
  for (int level = 1; level <= 85; ++level) EXPECT_NE(w.Button(popup, level), nullptr) << level;
}

// With 12 beaten, 13 is the highest level that starts. Level 14 is within the 20 entries, so its
// refusal comes from the lock and not from the length of the campaign.
TEST(SelectLevel, ATapAtOrBelowTheNextLevelStartsItAndAboveDoesNothing) {
  struct Case {
    int level;
    bool starts;
  } cases[] = {{14, false}, {13, true}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // A fresh world for each case, since a started level changes the stored level and begins a
    // fade.
    LevelListWorld w;
    w.user().LevelPlayUnlocked.Set(12);
    // 3 is none of the tapped levels, so a stored tap can't be mistaken for the old value.
    w.user().LevelPlay.Set(3);
    auto& popup = w.Open();
    ItemSelectLevelController* b = w.Button(popup, c.level);
    ASSERT_NE(b, nullptr);
    int fades = w.transition().fadeCount;
    b->playBtn->Press();
    EXPECT_EQ(w.user().LevelPlay(), c.starts ? c.level : 3);
    EXPECT_EQ(b->playBtn->interactable, !c.starts) << "a started level disables its control";
    EXPECT_EQ(w.transition().fadeCount, fades + (c.starts ? 1 : 0));
    if (c.starts) {
      EXPECT_EQ(w.transition().lastKind, game::eTypeTransition::ToIngame);
      EXPECT_FALSE(w.gm().isTest);
    }
  }
}

TEST(SelectLevel, ALevelPastTheLoadedSequenceSaysComingSoonAndStoresNothing) {
  LevelListWorld w;  // 20 entries
  // 30 beaten makes 31 the next level, so 22 passes the lock and only the 20-entry sequence can
  // refuse it.
  w.user().LevelPlayUnlocked.Set(30);
  w.user().LevelPlay.Set(20);
  auto& popup = w.Open();
  ItemSelectLevelController* b = w.Button(popup, 22);
  ASSERT_NE(b, nullptr);
  int fades = w.transition().fadeCount;
  engine::LogCapture log;
  b->playBtn->Press();
  EXPECT_TRUE(log.Contains("Coming Soon"));
  EXPECT_EQ(w.user().LevelPlay(), 20) << "a refused level is not stored";
  EXPECT_EQ(w.transition().fadeCount, fades);
  EXPECT_FALSE(b->playBtn->interactable) << "the control stays disabled";
}

// One popup goes through three showings with 5, 3 and 5 pages; the last one is then closed by its
// button.
TEST(SelectLevel, KeepsTheFirstPagesParksTheRestAndClosesAfterItsShrink) {
  LevelListWorld w;
  auto& popup = w.Open();
  EXPECT_EQ(popup.pagesShown(), 5);
  ASSERT_EQ(popup.pageDots.size(), 5u);
  for (auto& dot : popup.pageDots) EXPECT_TRUE(dot->activeSelf());
  EXPECT_TRUE(popup.pageDots[0]->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(popup.pageDots[1]->transform().GetChild(0)->gameObject().activeSelf());
  // Fewer pages kept: the others are parked and hidden, their dots too; more again brings
  // them back on the next showing.
  popup.Pop();
  w.Step(2);
  // Takes effect at the next showing: of 5 pages, 3 stay and 2 move to fakeContent, so the dot at
  // index 3 is the first one hidden.
  popup.pageCount = 3;
  w.Open();
  EXPECT_EQ(popup.pagesShown(), 3);
  EXPECT_EQ(popup.fakeContent->childCount(), 2);
  EXPECT_FALSE(popup.fakeContent->GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(popup.pageDots[3]->activeSelf());
  popup.Pop();
  w.Step(2);
  popup.pageCount = 5;
  w.Open();
  EXPECT_EQ(popup.pagesShown(), 5);
  EXPECT_EQ(popup.fakeContent->childCount(), 0);

  ItemSelectLevelController* first = w.Button(popup, 1);
  // Shows that the button was listening while open, so that the zero after the close means the
  // listeners were removed.
  EXPECT_GT(first->playBtn->onClick.listenerCount(), 0u);
  popup.closeButton->Press();
  EXPECT_TRUE(popup.isOpen()) << "the shrink plays first";
  // Half a second is enough for the shrink to end and the popup to close.
  w.Run(0.5);
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(first->playBtn->onClick.listenerCount(), 0u) << "a hidden button listens to nothing";
}

TEST(SelectLevel, AButtonWithoutItsLevelNumberIsALoadError) {
  LevelListWorld w;
  // a zero, a negative number, and a word where the number goes
  const char* controllers[] = {R"({"type": "ItemSelectLevelController", "level": 0})",
                               R"({"type": "ItemSelectLevelController", "level": -3})",
                               R"({"type": "ItemSelectLevelController", "level": "three"})"};
  for (const char* controller : controllers) {
    SCOPED_TRACE(controller);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the load below reads it.
    std::ofstream(w.dataRoot / "ui/Fixtures/NoLevel.json")
        << R"({"template": "ui/Common/LevelButton", "components": [)" << controller << "]}";
    // Each pass rewrites the same path; a cached copy would test the previous controller again.
    w.world->resources().ClearCache();
    auto placed = w.world->resources().Instantiate("ui/Fixtures/NoLevel");
    ASSERT_FALSE(placed);
    std::string error = placed.error().Describe();
    EXPECT_NE(error.find("ui/Fixtures/NoLevel"), std::string::npos) << error;
    // The match is case-sensitive, so the "Level" in the fixture's path can't satisfy it; the
    // message has to name the field.
    EXPECT_NE(error.find("level"), std::string::npos) << error;
  }
}
