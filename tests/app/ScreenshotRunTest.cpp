// Headless runs of the program draw offscreen: screenshots are written when asked for, the run
// ends after the last one, a missing screenshot fails the run, and a script's taps and keys
// reach the game.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/TestSupport.h"

namespace {

// The game's own data goes into a "player" subfolder, apart from the scripts and pictures the
// tests put in the folder itself. The picture sizes and tap positions below count on 270 by 480.
app::AppOptions SmallWindowRun(const testing_support::TempDir& dir) {
  app::AppOptions o;
  o.headless = true;
  o.dataDir = (dir.path() / "player").string();
  o.ads = "instant";
  o.width = 270;
  o.height = 480;
  return o;
}

// Counts primary presses and back-key presses, as game code reads them.
class PressCounter : public engine::Component {
 public:
  int presses = 0, backs = 0;
  engine::Vec2 lastPress;
  void Update() override {
    auto* in = world().Get<engine::Input>();
    // The comma keeps both steps under the if, so lastPress changes only on a press and ends up
    // holding the latest one.
    if (in->GetMouseButtonDown(0)) ++presses, lastPress = in->mousePosition();
    if (in->backPressed()) ++backs;
  }
};

TEST(ScreenshotRunTest, ScreenshotsAreWrittenAndTheRunEndsAfterTheLast) {
  testing_support::TempDir dir;
  auto o = SmallWindowRun(dir);
  // Neither frames nor maxSeconds is set, so the picture at 0.5 s has to end the run; the 0.6
  // limit below leaves a tenth of a second of slack.
  o.screenshots = {{(dir.path() / "a.png").string(), 0.1}, {(dir.path() / "b.png").string(), 0.5}};
  app::Application game(o);
  ASSERT_EQ(game.Run(), 0);
  EXPECT_LT(game.world().time().unscaledTime, 0.6);
  for (const char* name : {"a.png", "b.png"}) {
    SDL_Surface* s = IMG_Load((dir.path() / name).string().c_str());
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->w, 270);
    EXPECT_EQ(s->h, 480);
    SDL_FreeSurface(s);
  }
}

TEST(ScreenshotRunTest, AScreenshotTheRunNeverReachedFailsTheRun) {
  engine::LogCapture log;
  testing_support::TempDir dir;
  auto o = SmallWindowRun(dir);
  // Three frames are over long before second 5, so the picture is still owed when the run ends.
  o.frames = 3;
  o.screenshots = {{(dir.path() / "late.png").string(), 5}};
  app::Application game(o);
  EXPECT_NE(game.Run(), 0);
  EXPECT_TRUE(log.Contains("not taken"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "late.png"));
}

TEST(ScreenshotRunTest, ABadScriptStopsBeforeTheRunWithTheLine) {
  engine::LogCapture log;
  testing_support::TempDir dir;
  auto o = SmallWindowRun(dir);
  o.script = dir.Write("bad.txt", "0.1 tap 10 10\n0.2 wiggle\n").string();
  app::Application game(o);
  EXPECT_EQ(game.Run(), 2);
  EXPECT_TRUE(log.Contains("bad.txt:2: unknown command 'wiggle'"));
}

TEST(ScreenshotRunTest, ScriptedTapsAndKeysReachTheGameAndQuitEndsTheRun) {
  testing_support::TempDir dir;
  auto o = SmallWindowRun(dir);
  o.script =
      dir.Write("s.txt", "0.2 tap 135 120\n0.4 key Escape\n0.5 tap 50% 50%\n0.7 quit\n").string();
  app::Application game(o);
  auto& go = game.world().CreateGameObject("Counter");
  auto& counter = go.AddComponent<PressCounter>();
  // The counter exists before Run; without this a scene load could destroy it and leave the
  // reference dangling for the checks below.
  game.world().DontDestroyOnLoad(go);
  ASSERT_EQ(game.Run(), 0);
  EXPECT_EQ(counter.presses, 2);
  EXPECT_EQ(counter.backs, 1);
  // 50% of 270 by 480 is (135, 240); the first tap had y 120, so this is the second.
  EXPECT_EQ(counter.lastPress, engine::Vec2(135, 240));  // y counted up from the bottom
  EXPECT_LT(game.world().time().unscaledTime, 0.8);
}

}  // namespace
