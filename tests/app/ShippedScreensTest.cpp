// Every screen and popup the game opens by identifier loads with every component type of the
// game registered, shows some text, and a stand-in for a screen still to come can be closed.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "GameWorld.h"
#include "app/Application.h"
#include "engine/canvas/Text.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "shell/BaseUIMenu.h"
#include "shell/CanvasManager.h"
#include "shell/ResultButtons.h"
#include "shell/ToastMgr.h"
#include "support/TestSupport.h"
#include "ui/PlaceholderPopup.h"

using apptest::GameWorld;

TEST(ShippedScreens, EveryIdentifierOpensAScreenWithATitle) {
  GameWorld w;
  const char* screens[] = {"PinPullMenu",   "TunnelixMenu", "BrevikMenu",     "RacingMenu",
                           "DecorCityMenu", "HomeMenu 2",   "TransitionMenu", "UserInfo",
                           "GiftBoxMenu",   "IngameInfo"};
  const char* popups[] = {"WinPopup",  "LosePopup",       "LotteryPopup", "DailyRewardPopup",
                          "SkinPopup", "SkinRewardPopup", "SettingPopup", "SelectLevelPopup",
                          "SpinPopup", "NoticePopup",     "RevivePopup"};
  engine::LogCapture log;
  auto check = [&](game::BaseUIMenu* m, const std::string& id) {
    ASSERT_NE(m, nullptr) << id;
    bool titled = false;
    for (auto* t : m->gameObject().GetComponentsInChildren<engine::Text>(true))
      titled = titled || !t->text.empty();
    EXPECT_TRUE(titled) << id;
  };
  for (const char* s : screens)
    check(w.stack().Init(game::CanvasManager::kDefaultFolder, std::string("MainUI/") + s), s);
  for (const char* p : popups) {
    game::BaseUIMenu* m = w.stack().Push(std::string("Popups/") + p);
    check(m, p);
    // A stand-in can always be closed.
    if (!m) continue;
    // A stand-in result popup is never just closed: its buttons move the player on.
    bool movesOn = m->GetComponent<game::ResultButtons>() != nullptr;
    if (movesOn) {
      EXPECT_TRUE(m->closeButtons.empty()) << p;
    } else if (dynamic_cast<game::PlaceholderPopup*>(m) || typeid(*m) == typeid(game::BaseUIMenu)) {
      EXPECT_FALSE(m->closeButtons.empty()) << p;
    }
    m->Pop();
  }
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST(ShippedScreens, SettingsPopupOverAScreenLooksRight) {
  GameWorld w;
  auto& renderer = *w.world.Get<engine::Renderer>();
  w.world.CreateGameObject("Camera").AddComponent<engine::Camera>().backgroundColor =
      engine::Color::Hex(0x6ec6ff);
  ASSERT_NE(w.stack().Init(game::CanvasManager::kDefaultFolder, "MainUI/HomeMenu 2"), nullptr);
  ASSERT_NE(w.stack().Init(game::CanvasManager::kDefaultFolder, "MainUI/UserInfo"), nullptr);
  ASSERT_NE(w.stack().Push("Popups/SettingPopup"), nullptr);
  game::ToastMgr::Show("Not Enough Coin");
  w.world.RunFor(0.5);  // past the pop-in
  // A headless game draws only the frames it captures.
  const char* dir = std::getenv("TT_CANVAS_SHOTS");
  renderer.RequestScreenshot((dir ? std::filesystem::path(dir) : w.dir.path()) /
                             "SettingsPopup.png");
  w.world.StepHeadless();
  // The panel's cream face in the middle, the sky dimmed around it.
  engine::Color face = renderer.ReadPixel(270, 430);
  EXPECT_GT(face.r, 0.9f);
  EXPECT_GT(face.g, 0.85f);
  engine::Color dimmed = renderer.ReadPixel(10, 480);
  EXPECT_LT(dimmed.b, 0.45f);
  EXPECT_GT(dimmed.b, dimmed.r);
}
