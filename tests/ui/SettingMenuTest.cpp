// The expanding settings button: collapsed at start, the strip and items sliding out and back,
// the half turn of the gear, and switches that show and store the inverse of their setting.
#include <gtest/gtest.h>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Toggle.h"
#include "shell/GameData.h"
#include "ui/SettingMenu.h"
#include "ui/UiWorld.h"

using game::SettingMenu;
using game::SettingMenuItem;

namespace {

struct StripWorld : UiWorld {
  SettingMenu* menu = nullptr;
  std::vector<SettingMenuItem*> items;
  explicit StripWorld(bool musicOn = true) {
    game::GameData::I()->SetMusic(musicOn);
    auto& root = world->CreateGameObject("Strip");
    root.AddComponent<engine::RectTransform>();
    menu = &root.AddComponent<SettingMenu>();
    menu->fakePos = {0, -40};
    menu->spacing = {0, 110};
    auto& bg = world->CreateGameObject("Bg");
    bg.transform().SetParent(&root.transform());
    menu->bg = &bg.AddComponent<engine::RectTransform>();
    for (int i = 0; i < 3; ++i) {
      auto& go = world->CreateGameObject("Item");
      go.transform().SetParent(&root.transform());
      auto& item = go.AddComponent<SettingMenuItem>();
      item.rectTrans = &go.AddComponent<engine::RectTransform>();
      item.toggle = &go.AddComponent<engine::Toggle>();
      auto& off = world->CreateGameObject("Off");
      off.transform().SetParent(&go.transform());
      item.toggle->offGraphic = &off;
      item.listImg.push_back(&go.AddComponent<engine::Image>());
      item.index = i;
      item.settingItemType = i;
      item.settingMenu = menu;
      menu->menuItems.push_back(&item);
      items.push_back(&item);
    }
    auto& gear = world->CreateGameObject("Gear");
    gear.transform().SetParent(&root.transform());
    gear.AddComponent<engine::RectTransform>();
    menu->mainButton = &gear.AddComponent<engine::Button>();
    // The gear is first among its siblings here; Start puts it last.
    gear.transform().SetSiblingIndex(0);
    Step(2);
  }
};

}  // namespace

TEST(SettingMenu, ExpandsItemByItemAndCollapsesBack) {
  StripWorld w;
  EXPECT_FALSE(w.menu->isExpanded);
  EXPECT_EQ(w.menu->mainButton->transform().parent()->GetChild(4),
            &w.menu->mainButton->transform());
  for (auto* item : w.items) {
    EXPECT_EQ(item->rectTrans->anchoredPosition(), w.menu->fakePos);
    EXPECT_FLOAT_EQ(item->listImg[0]->alpha(), 0);
  }
  EXPECT_EQ(w.menu->bg->sizeDelta, (engine::Vec2{0, 0}));

  w.menu->mainButton->Press();
  w.Run(1.0);
  EXPECT_TRUE(w.menu->isExpanded);
  for (size_t i = 0; i < w.items.size(); ++i) {
    engine::Vec2 want = w.menu->fakePos - w.menu->spacing * static_cast<float>(i + 1);
    EXPECT_NEAR(w.items[i]->rectTrans->anchoredPosition().y, want.y, 0.01f) << i;
    EXPECT_FLOAT_EQ(w.items[i]->listImg[0]->alpha(), 1);
  }
  EXPECT_NEAR(w.menu->bg->sizeDelta.x, 290, 0.01f);
  EXPECT_NEAR(w.menu->bg->sizeDelta.y, 75, 0.01f);
  EXPECT_NEAR(w.menu->mainButton->transform().localRotation(), -180, 0.01f);

  w.menu->mainButton->Press();
  w.Run(1.0);
  EXPECT_FALSE(w.menu->isExpanded);
  for (auto* item : w.items) {
    EXPECT_NEAR(item->rectTrans->anchoredPosition().y, w.menu->fakePos.y, 0.01f);
    EXPECT_FLOAT_EQ(item->listImg[0]->alpha(), 0);
  }
  EXPECT_NEAR(w.menu->bg->sizeDelta.x, 0, 0.01f);
  EXPECT_NEAR(w.menu->bg->sizeDelta.y, 75, 0.01f);
  EXPECT_NEAR(w.menu->mainButton->transform().localRotation(), 0, 0.01f);
}

TEST(SettingMenu, EachSwitchShowsAndStoresTheInverseOfItsSetting) {
  StripWorld w(/*musicOn=*/false);
  auto& data = *game::GameData::I();
  EXPECT_TRUE(w.items[0]->toggle->isOn) << "music off: its switch is on (slashed)";
  EXPECT_FALSE(w.items[1]->toggle->isOn);
  w.items[0]->toggle->SetIsOn(false);
  EXPECT_TRUE(data.Music());
  w.items[1]->toggle->SetIsOn(true);
  EXPECT_FALSE(data.SoundFX());
  EXPECT_FALSE(w.items[1]->toggle->offGraphic->activeSelf());
  w.items[2]->toggle->SetIsOn(true);
  EXPECT_FALSE(data.Vibrate());
}

// The shipped strip: its gear opens three switches one after another inside the strip, which
// runs down from the gear (it sits in a top corner). Each item's off-image shows while its
// toggle is off, that is while its setting is on: the strip draws it as the clean picture
// covering the slashed one. Checked on screen, so the strip's quarter turn is part of it.
TEST(SettingMenu, TheShippedStripOpensItsSwitchesInsideTheStrip) {
  UiWorld w;
  game::GameData::I()->SetSoundFX(false);
  auto placed = w.world->resources().Instantiate("ui/Common/SettingStrip", &w.stack->ScreenLayer());
  ASSERT_TRUE(placed) << placed.error().Describe();
  w.Step(2);
  auto* menu = placed.value()->GetComponent<SettingMenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->menuItems.size(), 3u);
  menu->mainButton->Press();
  w.Step(60);
  EXPECT_EQ(menu->bg->sizeDelta, engine::Vec2(SettingMenu::kStripWidth, SettingMenu::kStripHeight));
  auto& gear = *menu->mainButton->gameObject().GetComponent<engine::RectTransform>();
  engine::Rect strip = menu->bg->ScreenRect();
  EXPECT_GT(strip.height, strip.width) << "the strip runs down the screen";
  float above = gear.ScreenRect().y;  // the gear's lower edge
  for (size_t i = 0; i < menu->menuItems.size(); ++i) {
    SCOPED_TRACE(i);
    SettingMenuItem& item = *menu->menuItems[i];
    engine::Rect r = item.rectTrans->ScreenRect();
    EXPECT_LE(r.y + r.height, above + 1) << "below the gear or the switch before";
    above = r.y;
    EXPECT_GE(r.x, strip.x - 1);
    EXPECT_LE(r.x + r.width, strip.x + strip.width + 1);
    EXPECT_GE(r.y, strip.y - 1) << "inside the strip";
    EXPECT_EQ(item.toggle->offGraphic->activeSelf(), item.settingItemType != SettingMenuItem::Sound)
        << "sound is off: only its switch shows the slashed picture";
  }
  menu->mainButton->Press();
  w.Step(60);
  EXPECT_EQ(menu->bg->sizeDelta.x, 0);
}
