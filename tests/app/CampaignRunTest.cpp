// A new player's first session, headless and through the real input path: from a fresh player
// folder the game wins levels 1 to 3 by tapping their pins, presses the result popups' buttons
// (found by name), reaches the next campaign entry each time (the fourth is the first prison
// escape), and a second launch on the same folder goes on where the first stopped. No launch
// ends on an empty level screen.
#include <functional>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "modes/escape/TunnelixManager.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "shell/BaseUIMenu.h"
#include "shell/CampaignProgress.h"
#include "shell/CanvasManager.h"
#include "shell/ComingSoonPanel.h"
#include "shell/LoadLevel.h"
#include "shell/UserConfig.h"
#include "support/TestSupport.h"

namespace {

using game::pinpull::GamePinPullManager;

struct Pull {
  const char* pin;
  double waitBefore;  // seconds after play began or after the previous pull
};

// The recorded solutions of the shipped levels.
const std::vector<Pull> kSolutions[] = {
    {{"PinTreasure", 0.5}},
    {{"PinDoor", 0.5}},
    {{"PinMeat", 0.5}, {"PinCage", 2.5}, {"PinTreasure", 0.8}},
};

// Which button moves on from each result popup, in the order they are tried: the lottery opens
// its free box first (its close control shows only after a box was opened), then closes.
struct PopupButton {
  const char* identifier;
  const char* button;
};
const PopupButton kMoveOn[] = {{"Popups/LotteryPopup", "OpenFreeButton"},
                               {"Popups/LotteryPopup", "NextButton"},
                               {"Popups/WinPopup", "NextBtn"}};

struct Session {
  app::Application game;
  engine::World& world;
  std::vector<std::string> pressed;  // the popups whose move-on button was pressed

  explicit Session(const testing_support::TempDir& dir) : game(Options(dir)), world(game.world()) {}

  static app::AppOptions Options(const testing_support::TempDir& dir) {
    app::AppOptions o;
    o.headless = true;
    o.ads = "instant";
    o.dataDir = dir.path().string();
    o.width = 540;
    o.height = 960;
    return o;
  }

  bool RunUntil(double seconds, const std::function<bool()>& done) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      world.StepHeadless();
    }
    return done();
  }
  void Run(double seconds) { world.RunFor(seconds); }

  // A finger down and up at a screen point, as the player's touch arrives.
  void Tap(engine::Vec2 screen) {
    auto& input = *world.Get<engine::Input>();
    input.QueuePointerDown(0, screen);
    world.StepHeadless();
    input.QueuePointerUp(0, screen);
    world.StepHeadless();
  }

  std::string PlacedLevel() {
    auto* loader = game::LoadLevel::Instance();
    return loader && loader->currentLevel ? loader->currentLevel->name() : "";
  }
  game::ComingSoonPanel* Panel() {
    for (auto* p : world.FindObjectsOfType<game::ComingSoonPanel>())
      if (p->gameObject().activeInHierarchy()) return p;
    return nullptr;
  }
  bool Playing() {
    auto* gm = GamePinPullManager::Instance();
    return gm && gm->IsPlaying && !PlacedLevel().empty();
  }
  // An escape level is placed and its prisoners are running.
  bool EscapePlaying() {
    auto* manager = game::escape::TunnelixManager::Instance();
    return manager && !manager->characters.empty() && !PlacedLevel().empty();
  }

  void PlaySolution(int level) {
    auto* cam = engine::Camera::Main(world);
    ASSERT_NE(cam, nullptr);
    for (const Pull& pull : kSolutions[level - 1]) {
      Run(pull.waitBefore);
      engine::Transform* pin =
          game::LoadLevel::Instance()->currentLevel->transform().Find(pull.pin);
      ASSERT_NE(pin, nullptr) << pull.pin;
      Tap(cam->WorldToScreenPoint(pin->position()));
    }
  }

  // The open result popup's move-on button, once it shows and takes presses.
  engine::Button* MoveOnButton() {
    auto* canvas = game::CanvasManager::Instance();
    if (!canvas) return nullptr;
    for (const PopupButton& p : kMoveOn) {
      game::BaseUIMenu* menu = canvas->Find(p.identifier);
      if (!menu || !menu->isOpen()) continue;
      for (auto* b : menu->gameObject().GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == p.button && b->gameObject().activeInHierarchy() &&
            b->interactable) {
          if (pressed.empty() || pressed.back() != p.identifier) pressed.push_back(p.identifier);
          return b;
        }
    }
    return nullptr;
  }
  void Press(engine::Button& button) {
    auto* rt = button.GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    Tap(rt->ScreenCenter());
  }
};

}  // namespace

TEST(CampaignRunTest, ANewPlayerWinsTheFirstLevelsAndAlwaysReachesTheNextEntry) {
  testing_support::TempDir dir;
  {
    Session s(dir);
    ASSERT_EQ(s.game.Start(), 0);
    auto& user = game::UserConfig::Instance();
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      ASSERT_TRUE(s.RunUntil(30, [&] { return s.Playing(); })) << "level " << level << " plays";
      EXPECT_EQ(s.PlacedLevel(), "Level_" + std::to_string(level));
      int loadsBefore = s.world.scenes().loadCount();
      s.PlaySolution(level);
      // Won: straight into the next entry, or through the result popups' buttons.
      int nextScene = level < 3 ? 3 : 2;  // entry 4 is the first prison escape
      bool movedOn = s.RunUntil(40, [&] {
        if (user.LevelPlay() == level + 1 && s.world.scenes().activeSceneIndex() == nextScene &&
            s.world.scenes().loadCount() > loadsBefore && (s.Playing() || s.EscapePlaying()))
          return true;
        if (auto* next = s.MoveOnButton()) {
          s.Press(*next);
          s.Run(0.5);  // the press takes the player on; no second press meanwhile
        }
        return false;
      });
      ASSERT_TRUE(movedOn) << "after winning level " << level;
      EXPECT_EQ(user.LevelPlayUnlocked(), level);
    }
    // Level 1 ran straight into level 2 (an early level); level 2 showed the win popup, level 3
    // the lottery (its level is listed) and then the win popup.
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"Popups/WinPopup", "Popups/LotteryPopup",
                                                   "Popups/WinPopup"}));
    // The fourth entry is the first prison escape: its level is placed, not a coming-soon panel.
    EXPECT_EQ(s.PlacedLevel(), "Level_1");
    EXPECT_EQ(s.Panel(), nullptr) << "never an empty level screen";
  }
  // The second launch goes on where the first stopped.
  Session again(dir);
  ASSERT_EQ(again.game.Start(), 0);
  ASSERT_TRUE(again.RunUntil(30, [&] { return again.EscapePlaying(); }));
  EXPECT_EQ(again.world.scenes().activeSceneIndex(), 2);
  EXPECT_EQ(again.PlacedLevel(), "Level_1");
  EXPECT_EQ(game::UserConfig::Instance().LevelPlayUnlocked(), 3);
  EXPECT_EQ(game::UserConfig::Instance().BestLevelPlay(), 4);
}

// Past the last entry, whichever mode's scene the player is in says the campaign is over and
// offers the last level again (the balloon and escape scenes have their own panel).
TEST(CampaignRunTest, PastTheLastEntryEveryModeSceneShowsTheEndOfTheCampaign) {
  testing_support::TempDir dir;
  Session s(dir);
  ASSERT_EQ(s.game.Start(), 0);
  ASSERT_TRUE(s.RunUntil(30, [&] { return s.Playing(); }));
  auto& user = game::UserConfig::Instance();
  const int length = game::CampaignProgress::Length();
  for (int scene : {1, 2, 3}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    user.LevelPlay.Set(length + 1);
    s.world.scenes().LoadScene(scene);
    ASSERT_TRUE(s.RunUntil(10, [&] { return s.Panel() != nullptr; }));
    game::ComingSoonPanel* panel = s.Panel();
    ASSERT_TRUE(panel->title && panel->message && panel->buttonLabel);
    EXPECT_EQ(panel->title->text, "Tumbletown");
    EXPECT_EQ(panel->message->text, "You have played every level. New levels are on their way!");
    EXPECT_EQ(panel->buttonLabel->text, "PLAY AGAIN");
    panel->PressedContinueBtn();
    EXPECT_EQ(user.LevelPlay(), length) << "the last entry again";
  }
}
