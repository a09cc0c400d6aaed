// Every screen and popup the game opens by identifier loads with every component type of the
// game registered, shows some text, and a stand-in for a screen still to come can be closed.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

namespace {

// The screen identifiers that ship: every template in data/ui/MainUI and data/ui/Popups whose
// root carries a screen component ("MainUI/HomeMenu 2", "Popups/WinPopup"). The other templates
// there are parts the screens place (a flying coin, a progress dot).
std::vector<std::string> ShippedScreens(engine::World& world) {
  std::vector<std::string> ids;
  auto ui = testing_support::ShippedData() / game::CanvasManager::kDefaultFolder;
  for (const char* folder : {"MainUI", "Popups"})
    for (const auto& e : std::filesystem::directory_iterator(ui / folder)) {
      if (e.path().extension() != ".json") continue;
      std::string id = std::string(folder) + "/" + e.path().stem().string();
      auto placed =
          world.resources().Instantiate(std::string(game::CanvasManager::kDefaultFolder) + id);
      if (!placed) {
        ADD_FAILURE() << id << ": " << placed.error().Describe();
        continue;
      }
      if (placed.value()->GetComponent<game::BaseUIMenu>()) ids.push_back(id);
      placed.value()->SetActive(false);
      placed.value()->Destroy();
    }
  world.StepHeadless();
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

TEST(ShippedScreens, EveryScreenOpensWithATitle) {
  GameWorld w;
  auto ids = ShippedScreens(w.world);
  // The start-up, the mode menus, the result popups and the shop: far more than a handful.
  EXPECT_GT(ids.size(), 15u);
  engine::LogCapture log;
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    bool popup = id.rfind("Popups/", 0) == 0;
    game::BaseUIMenu* m =
        popup ? w.stack().Push(id) : w.stack().Init(game::CanvasManager::kDefaultFolder, id);
    ASSERT_NE(m, nullptr);
    bool titled = false;
    for (auto* t : m->gameObject().GetComponentsInChildren<engine::Text>(true))
      titled = titled || !t->text.empty();
    EXPECT_TRUE(titled);
    if (!popup) continue;
    // A stand-in result popup is never just closed: its buttons move the player on. Any other
    // stand-in can always be closed.
    bool movesOn = m->GetComponent<game::ResultButtons>() != nullptr;
    if (movesOn) {
      EXPECT_TRUE(m->closeButtons.empty());
    } else if (dynamic_cast<game::PlaceholderPopup*>(m) || typeid(*m) == typeid(game::BaseUIMenu)) {
      EXPECT_FALSE(m->closeButtons.empty());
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
  engine::Color face = renderer.ReadPixel(270, 535);  // between the switches and the buttons
  EXPECT_GT(face.r, 0.9f);
  EXPECT_GT(face.g, 0.85f);
  engine::Color dimmed = renderer.ReadPixel(10, 480);
  EXPECT_LT(dimmed.b, 0.45f);
  EXPECT_GT(dimmed.b, dimmed.r);
}
