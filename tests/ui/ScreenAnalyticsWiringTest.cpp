// The shipped home, settings and level-list screens report their views and the presses of
// their main buttons under the names the analytics dashboards group by.
#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/core/Transform.h"
#include "shell/BaseUIMenu.h"
#include "shell/RemoteConfigStore.h"
#include "ui/UiWorld.h"

namespace {

struct AnalyticsWorld : UiWorld {
  AnalyticsWorld() {
    auto& lv = game::RemoteConfigStore::Instance()->levelConfig.Lv;
    lv.clear();
    for (int i = 1; i <= 20; ++i) lv.push_back("3-" + std::to_string(i) + "-0");
    user().LevelPlay.Set(20);  // far enough on for the city shortcut to show
  }
  // The value a "screen_follow" event carries under the screen's name ("" when none came).
  std::string LastFollow(const std::string& screen) const {
    const engine::AnalyticsEvent* e = events->Last("screen_follow");
    if (!e) return "";
    auto* v = e->Find(screen);
    return v ? std::get<std::string>(*v) : "";
  }
  bool Appeared(const std::string& screen) const {
    for (const auto& e : events->events)
      if (e.name == "screen_appear")
        if (auto* v = e.Find("screenID"); v && std::get<std::string>(*v) == screen) return true;
    return false;
  }
};

}  // namespace

TEST(ScreenAnalyticsWiring, EachScreenReportsItsViewAndItsButtons) {
  struct Press {
    const char* button;  // path below the screen's root
    const char* id;
  };
  struct Screen {
    const char* identifier;
    bool popup;
    const char* screenID;
    std::vector<Press> presses;
  } screens[] = {
      // the closing press last: a closed screen hears no more presses
      {"MainUI/HomeMenu 2",
       false,
       "Home",
       {{"Safe/Settings/Gear", "OpenSetting"},
        {"Safe/SkinShopBtn", "OpenSkinShop"},
        {"Safe/SelectLevelBtn", "OpenSelectLevel"},
        {"Safe/MapBtn", "DecorCity"},
        {"Safe/PlayBtn", "Play"}}},
      {"Popups/SettingPopup",
       true,
       "SettingPopup",
       {{"Panel/HomeButton", "Home"}, {"Panel/CloseButton", "Close"}}},
      {"Popups/SelectLevelPopup",
       true,
       "SelectLevel",
       {{"Panel/Scroll/Content/Page 1/Level 1", "SelectLevel"}, {"Panel/CloseButton", "Close"}}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.identifier);
    // A fresh world for each press: most presses close the screen or move on from it.
    for (size_t i = 0; i <= s.presses.size(); ++i) {
      AnalyticsWorld w;
      game::BaseUIMenu* menu =
          s.popup ? w.stack->Push(s.identifier) : w.stack->Init("ui/", s.identifier);
      ASSERT_NE(menu, nullptr);
      w.Step(2);
      if (i == s.presses.size()) {
        EXPECT_TRUE(w.Appeared(s.screenID));
        continue;
      }
      const Press& p = s.presses[i];
      SCOPED_TRACE(p.button);
      engine::Transform* t = menu->transform().Find(p.button);
      ASSERT_NE(t, nullptr);
      auto* button = t->gameObject().GetComponent<engine::Button>();
      ASSERT_NE(button, nullptr);
      ASSERT_TRUE(button->gameObject().activeInHierarchy());
      int before = w.events->Count("screen_follow");
      button->Press();
      EXPECT_EQ(w.events->Count("screen_follow"), before + 1);
      EXPECT_EQ(w.LastFollow(s.screenID), p.id);
    }
  }
}
