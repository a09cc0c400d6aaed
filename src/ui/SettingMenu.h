#pragma once
// The expanding settings button: a gear that turns half a turn and slides out a strip of
// switches (music, sound, vibration), and slides them back in. Each switch is a SettingMenuItem;
// its toggle is on while its setting is off (it shows the slashed picture).

#include <vector>

#include "engine/anim/Ease.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Toggle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class SettingMenu;

class SettingMenuItem : public engine::Component {
 public:
  enum Type { Music = 0, Sound = 1, Vibrate = 2 };

  engine::Ref<engine::RectTransform> rectTrans;
  engine::Ref<engine::Toggle> toggle;
  std::vector<engine::Ref<engine::Image>> listImg;  // faded in and out with the strip
  engine::Ref<SettingMenu> settingMenu;
  int index = 0;
  int settingItemType = Music;

  // Shows the inverse of the saved setting and reports changes to the menu.
  void Start() override;
  // Stores the setting as the inverse of the toggle and applies music and sound.
  void OnToggle(bool on);

  template <class B>
  static void Reflect(B& b) {
    b.Field("rectTrans", &SettingMenuItem::rectTrans);
    b.Field("toggle", &SettingMenuItem::toggle);
    b.Field("listImg", &SettingMenuItem::listImg);
    b.Field("settingMenu", &SettingMenuItem::settingMenu);
    b.Field("index", &SettingMenuItem::index);
    b.Field("settingItemType", &SettingMenuItem::settingItemType);
  }
};

class SettingMenu : public engine::Component {
 public:
  static constexpr float kStripWidth = 290, kStripHeight = 75;

  engine::Vec2 spacing{0, 110};
  float rotationDuration = 0.3f;
  engine::Ease rotationEase = engine::Ease::OutQuad;
  float expandDuration = 0.3f, collapseDuration = 0.25f;
  engine::Ease expandEase = engine::Ease::OutBack, collapseEase = engine::Ease::InBack;
  float expandFadeDuration = 0.2f, collapseFadeDuration = 0.2f;
  engine::Ref<engine::Button> mainButton;
  std::vector<engine::Ref<SettingMenuItem>> menuItems;
  engine::Vec2 fakePos{0, 0};
  bool isExpanded = false;
  engine::Ref<engine::RectTransform> bg;

  void Start() override;
  void Toggle();
  void Expand();
  void Collapse();
  // Puts everything in the collapsed state at once.
  void CollapseInstantly();

  template <class B>
  static void Reflect(B& b) {
    b.Field("spacing", &SettingMenu::spacing);
    b.Field("rotationDuration", &SettingMenu::rotationDuration);
    b.Field("rotationEase", &SettingMenu::rotationEase);
    b.Field("expandDuration", &SettingMenu::expandDuration);
    b.Field("collapseDuration", &SettingMenu::collapseDuration);
    b.Field("expandEase", &SettingMenu::expandEase);
    b.Field("collapseEase", &SettingMenu::collapseEase);
    b.Field("expandFadeDuration", &SettingMenu::expandFadeDuration);
    b.Field("collapseFadeDuration", &SettingMenu::collapseFadeDuration);
    b.Field("mainButton", &SettingMenu::mainButton);
    b.Field("menuItems", &SettingMenu::menuItems);
    b.Field("fakePos", &SettingMenu::fakePos);
    b.Field("bg", &SettingMenu::bg);
  }

 private:
  void MoveItems(bool out, float seconds, engine::Ease ease);
  void ResizeStrip(engine::Vec2 to, float seconds);
  void TurnGear(float degrees);
};

}  // namespace game
