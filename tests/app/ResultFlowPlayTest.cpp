// A new player plays the campaign headless through the real input path: taps on pins and on
// the result popups' buttons where they are on screen. Level 1 is won and its reward taken,
// level 2 is lost, retried, lost again and skipped behind a rewarded ad. The stored progress,
// the balances and the analytics file end as the rules say.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsLog.h"
#include "app/Application.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/render/Camera.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "shell/BaseUIMenu.h"
#include "shell/CanvasManager.h"
#include "shell/GameManager.h"
#include "shell/UserConfig.h"
#include "support/TestSupport.h"
#include "ui/WinPopup.h"

namespace {

struct Player {
  testing_support::TempDir dir;
  std::unique_ptr<app::Application> game;
  engine::World* world = nullptr;

  Player() {
    app::AppOptions o;
    o.headless = true;
    o.dataDir = (dir.path() / "player").string();
    o.ads = "instant";
    // Results from the first level on, and a second campaign level that can be lost.
    o.remoteConfig = dir.Write("remote.json", R"({"gameConfig": {"mergeLevel": 0},
        "levelConfig": {"Lv": ["3-1-0", "3-3-0", "3-2-0", "3-1-1"]}})")
                         .string();
    game = std::make_unique<app::Application>(o);
    EXPECT_EQ(game->Start(), 0);
    world = &game->world();
  }
  game::UserConfig& user() { return game::UserConfig::Instance(); }
  game::CanvasManager& stack() { return *world->Get<game::CanvasManager>(); }
  engine::Input& input() { return *world->Get<engine::Input>(); }

  // Steps until `done` holds; false after `seconds` of game clock.
  bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
    double end = world->time().unscaledTime + seconds;
    while (!done()) {
      if (world->time().unscaledTime > end) return false;
      world->StepHeadless();
    }
    return true;
  }
  void Run(double seconds) {
    double end = world->time().unscaledTime + seconds;
    while (world->time().unscaledTime < end) world->StepHeadless();
  }
  void Tap(engine::Vec2 screen) {
    input().QueuePointerDown(0, screen);
    world->StepHeadless();
    input().QueuePointerUp(0, screen);
    world->StepHeadless();
  }
  // A level in play (the hero has walked in and pins can be pulled), in a scene loaded since
  // the last call: every continue, retry and skip loads the scene again.
  // Kept as a Ref: the next scene's manager may be built at the address the destroyed one
  // had, and a raw pointer would then take the new level for the old one.
  engine::Ref<game::pinpull::GamePinPullManager> lastLevel;
  bool Playing() {
    auto* game = game::pinpull::GamePinPullManager::Instance();
    if (!game || lastLevel.Get() == game || !game->IsPlaying || game->IsLose) return false;
    lastLevel = game;
    return true;
  }
  void TapPin(const std::string& name) {
    auto* level = game::pinpull::LevelPinPullManager::Instance();
    ASSERT_NE(level, nullptr);
    engine::Transform* pin =
        level->levelSpawn ? level->levelSpawn->transform().Find(name) : nullptr;
    ASSERT_NE(pin, nullptr) << name;
    Tap(engine::Camera::Main(*world)->WorldToScreenPoint(pin->position()));
  }
  bool Open(const char* id) { return stack().IsOpen(id); }
  // Taps a popup's button where it is on screen, once it shows.
  void TapButton(const char* id, const char* path) {
    game::BaseUIMenu* menu = stack().Find(id);
    ASSERT_NE(menu, nullptr) << id;
    engine::Transform* t = menu->transform().Find(path);
    ASSERT_NE(t, nullptr) << path;
    ASSERT_TRUE(RunUntil([t] { return t->gameObject().activeInHierarchy(); }, 5)) << path;
    Tap(t->gameObject().GetComponent<engine::RectTransform>()->ScreenCenter());
  }
};

}  // namespace

TEST(ResultFlowPlay, WinTakeTheRewardLoseRetryAndSkip) {
  Player p;
  ASSERT_TRUE(p.RunUntil([&] { return p.Playing(); }, 40)) << "level 1 never started";
  EXPECT_EQ(p.user().LevelPlay(), 1);

  // Level 1: the bag drops to the hero. The win popup shows what the level earned.
  p.Run(0.5);
  p.TapPin("PinTreasure");
  ASSERT_TRUE(p.RunUntil([&] { return p.Open(game::WinPopup::kIdentifier); }, 30));
  auto* win = dynamic_cast<game::WinPopup*>(p.stack().Find(game::WinPopup::kIdentifier));
  ASSERT_NE(win, nullptr);
  int earned = win->coinEarn;
  EXPECT_EQ(earned, game::GameManager::Instance()->coinCollect);
  EXPECT_GE(earned, game::WinPopup::kWinBonusCoins);
  EXPECT_EQ(p.user().LevelPlay(), 2);
  EXPECT_EQ(p.user().LevelPlayUnlocked(), 1);
  EXPECT_EQ(p.user().LevelPullThePin(), 2);
  EXPECT_EQ(p.user().SkinProgress(), 1);
  // "No, thanks" takes the base reward and goes on (below the interstitial level: no ad).
  p.TapButton(game::WinPopup::kIdentifier, "Panel/NextBtn");
  ASSERT_TRUE(p.RunUntil([&] { return p.Playing(); }, 40)) << "level 2 never started";
  EXPECT_EQ(p.user().Coin(), earned);
  EXPECT_EQ(p.user().Diamond(), 1);

  // Level 2: letting the dog out first loses it.
  p.Run(0.5);
  p.TapPin("PinCage");
  ASSERT_TRUE(p.RunUntil([&] { return p.Open("Popups/LosePopup"); }, 30));
  p.TapButton("Popups/LosePopup", "Panel/RetryBtn");
  ASSERT_TRUE(p.RunUntil([&] { return p.Playing(); }, 40)) << "the retry never started";
  EXPECT_EQ(p.user().LevelPlay(), 2);

  // Lost again; this time skipped behind a rewarded ad.
  p.Run(0.5);
  p.TapPin("PinCage");
  ASSERT_TRUE(p.RunUntil([&] { return p.Open("Popups/LosePopup"); }, 30));
  p.TapButton("Popups/LosePopup", "Panel/SkipBtn");
  ASSERT_TRUE(p.RunUntil([&] { return p.Playing(); }, 40)) << "the next level never started";

  auto& user = p.user();
  EXPECT_EQ(user.LevelPlay(), 3);
  EXPECT_EQ(user.LevelPlayUnlocked(), 2);
  EXPECT_EQ(user.LevelPullThePin(), 3);
  EXPECT_EQ(user.SkinProgress(), 1) << "a skip is no win";
  EXPECT_EQ(user.Coin(), earned);
  EXPECT_EQ(user.Diamond(), 1);
  EXPECT_EQ(LevelEvents(p.dir.path() / "player"),
            (std::vector<std::string>{"lv_start_1", "lv_com_1", "lv_start_2", "lv_lose_2",
                                      "lv_retry_2", "lv_lose_2", "lv_com_3", "lv_start_3"}));
}
