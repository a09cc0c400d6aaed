// The progress board: the run of same-mode campaign levels around the one being played, its
// size, the dots' states, the mode icons at either end and the scan limits.
#include <gtest/gtest.h>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "ui/IngameMenu.h"
#include "ui/LevelProgressChildUI.h"
#include "ui/ProgressBoard.h"
#include "ui/UiWorld.h"

using game::ProgressRun;
namespace board = game::ProgressBoard;

namespace {

// A campaign written as one mode digit per level: "2233333" is levels 1–2 escape, 3–7 pin.
std::function<int(int)> Campaign(std::string modes) {
  return [modes](int level) {
    if (level < 1 || static_cast<size_t>(level) > modes.size()) return 0;
    return modes[static_cast<size_t>(level - 1)] - '0';
  };
}

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

}  // namespace

TEST(ProgressBoard, RunsEndWhereTheModeChanges) {
  struct Case {
    const char* what;
    std::string campaign;
    int levelPlay, first, last, prev, next;
  };
  const Case cases[] = {
      {"pin 5…9 inside escape", "2222333332", 7, 5, 9, 3, 2},
      {"first level", "3332", 1, 1, 3, 3, 2},
      {"a run of one", "23", 1, 1, 1, 2, 3},
      {"last entry of the campaign", "2233", 4, 3, 4, 3, 0},
      // The forward scan looks at level 85 at most: the run stops there, next icon its own mode.
      {"forward limit", Repeat('1', 90), 80, 1, 85, 1, 1},
      // Past level 84 only the backward scan runs; its last comparison names the next icon.
      {"no forward scan", Repeat('2', 80) + Repeat('3', 10), 88, 81, 88, 3, 2},
      {"no forward scan, run from 1", Repeat('3', 90), 86, 1, 86, 3, 3},
  };
  for (const Case& c : cases) {
    ProgressRun run = board::Compute(c.levelPlay, Campaign(c.campaign));
    EXPECT_EQ(run.first, c.first) << c.what;
    EXPECT_EQ(run.last, c.last) << c.what;
    EXPECT_EQ(run.prevMode, c.prev) << c.what;
    EXPECT_EQ(run.nextMode, c.next) << c.what;
    EXPECT_EQ(run.width, 55.0f * run.dots() + 270) << c.what;
    EXPECT_EQ(run.height, 155.0f) << c.what;
  }
}

TEST(ProgressBoard, ALevelPastTheCampaignShowsOnlyItsOwnDot) {
  ProgressRun run = board::Compute(500, Campaign("3333"));
  EXPECT_EQ(run.dots(), 1);
  EXPECT_EQ(run.width, 325.0f);
  EXPECT_EQ(run.prevMode, 0) << "the icons stay as they are";
  EXPECT_EQ(run.nextMode, 0);
}

TEST(ProgressBoard, FillsTheShippedBoardWithDotsOfThreeStates) {
  UiWorld w;
  auto& menu = *w.world->Instantiate("ui/Fixtures/IngameMenu", &w.stack->ScreenLayer());
  auto& ingame = *menu.GetComponent<game::IngameMenu>();
  ProgressRun run = board::Compute(7, Campaign("2222333332"));
  board::View view{ingame.boardLevelProgress.Get(),
                   ingame.levelProgressparent.Get(),
                   ingame.levelProgressTemplate,
                   ingame.prevImg.Get(),
                   ingame.nextImg.Get(),
                   &ingame.modeSprites};
  // Twice: the second fill gives the first one's dots back to the pool.
  for (int pass = 0; pass < 2; ++pass) {
    board::Fill(*w.world, view, run, 7);
    engine::Transform& row = *view.parent;
    ASSERT_EQ(row.childCount(), 2 + 5) << "the two icons and five dots";
    EXPECT_EQ(row.GetChild(0)->gameObject().name(), "Prev");
    EXPECT_EQ(row.GetChild(6)->gameObject().name(), "Next");
    using State = game::LevelProgressChildUI::State;
    std::vector<State> states;
    for (int p = 1; p <= 5; ++p)
      states.push_back(
          row.GetChild(p)->gameObject().GetComponent<game::LevelProgressChildUI>()->state());
    EXPECT_EQ(states, (std::vector<State>{State::Done, State::Done, State::Current, State::Next,
                                          State::Next}));
  }
  EXPECT_EQ(view.board->sizeDelta, (engine::Vec2{545, 155}));
  EXPECT_EQ(view.prevImg->sprite, "Icons/ModePin");
  EXPECT_EQ(view.nextImg->sprite, "Icons/ModeEscape");
}

TEST(LevelProgressChildUI, ShowsExactlyOneImage) {
  UiWorld w;
  auto* dot = w.world->Instantiate("ui/MainUI/LevelProgressDot", &w.stack->ScreenLayer());
  ASSERT_NE(dot, nullptr);
  auto& child = *dot->GetComponent<game::LevelProgressChildUI>();
  auto shown = [&] {
    return std::vector<bool>{child.doneLevel->activeSelf(), child.currentLevel->activeSelf(),
                             child.nextLevel->activeSelf()};
  };
  child.OnDone();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  child.OnCurrent();
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  child.OnNext();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}
