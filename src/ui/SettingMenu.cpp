/*
 * Runs a gear button that slides a column of setting toggles out and back, and passes their
 * changes on to the audio manager or the game data. The menu starts collapsed, and each click on
 * the gear flips isExpanded and starts the slide, fade, turn and strip tweens together. The items
 * handle their own toggles and know nothing of the menu's state.
 */
#include "ui/SettingMenu.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "shell/AudioManager.h"
#include "shell/GameData.h"

namespace game {

namespace tw = engine::tween;

// ---- item ----

void SettingMenuItem::Start() {
  engine::Toggle* t = toggle.Get();
  if (!t) return;
  GameData* data = GameData::I();
  bool setting = true;
  if (data) {
    setting = settingItemType == Music   ? data->Music()
              : settingItemType == Sound ? data->SoundFX()
                                         : data->Vibrate();
  }
  // The toggle is inverted: on means the setting is off. It is set before the listener is added,
  // so showing the stored value doesn't write it back.
  t->SetIsOn(!setting, false);
  t->onValueChanged.AddListener([this](bool on) { OnToggle(on); }, *this);
}

void SettingMenuItem::OnToggle(bool on) {
  bool setting = !on;
  if (engine::Toggle* t = toggle.Get())
    if (engine::GameObject* off = t->offGraphic.Get()) off->SetActive(!on);
  AudioManager* audio = AudioManager::Instance();
  GameData* data = GameData::I();
  switch (settingItemType) {
    case Music:
      // The game data is written directly only when there is no audio manager to take the change.
      if (audio)
        audio->SetMusic(setting);
      else if (data)
        data->SetMusic(setting);
      break;
    case Sound:
      if (audio)
        audio->SetSoundFX(setting);
      else if (data)
        data->SetSoundFX(setting);
      break;
    // Any type other than Music or Sound counts as vibration, as in Start.
    default:
      if (data) data->SetVibrate(setting);
      break;
  }
}

// ---- menu ----

void SettingMenu::Start() {
  if (engine::Button* b = mainButton.Get()) {
    b->onClick.AddListener([this] { Toggle(); }, *this);
    // Drawn over the items that slide out from under it.
    engine::Transform& t = b->transform();
    if (t.parent()) t.SetSiblingIndex(t.parent()->childCount() - 1);
  }
  CollapseInstantly();
}

void SettingMenu::Toggle() { isExpanded ? Collapse() : Expand(); }

void SettingMenu::CollapseInstantly() {
  for (auto& ref : menuItems) {
    SettingMenuItem* item = ref.Get();
    if (!item) continue;
    if (engine::RectTransform* r = item->rectTrans.Get()) r->SetAnchoredPosition(fakePos);
    for (auto& img : item->listImg)
      if (engine::Image* i = img.Get()) i->SetAlpha(0);
  }
  if (engine::RectTransform* strip = bg.Get()) strip->sizeDelta = {0, 0};
  if (engine::Button* b = mainButton.Get()) b->transform().SetLocalRotation(0);
  isExpanded = false;
}

void SettingMenu::MoveItems(bool out, float seconds, engine::Ease ease) {
  for (size_t i = 0; i < menuItems.size(); ++i) {
    SettingMenuItem* item = menuItems[i].Get();
    if (!item) continue;
    engine::RectTransform* r = item->rectTrans.Get();
    if (r) {
      // Counting from i + 1 keeps the first item clear of the button. With fakePos (0, 0) and
      // spacing (0, 100), the items stop at (0, -100), (0, -200) and so on. An empty entry is
      // skipped but still uses up its place.
      engine::Vec2 to = out ? fakePos - spacing * static_cast<float>(i + 1) : fakePos;
      // The tween holds a Ref, so an item destroyed during the slide is skipped instead of being
      // reached through a dangling pointer.
      engine::Ref<engine::RectTransform> target(r);
      tw::Value(world(), r->anchoredPosition(), to, seconds, [target](engine::Vec2 p) {
        if (engine::RectTransform* t = target.Get()) t->SetAnchoredPosition(p);
      }).SetEase(ease);
    }
    // The fade keeps its own duration both ways, whatever `seconds` the slide takes.
    for (auto& img : item->listImg)
      if (engine::Image* image = img.Get()) tw::Fade(*image, out ? 1.0f : 0.0f, expandFadeDuration);
  }
}

void SettingMenu::ResizeStrip(engine::Vec2 to, float seconds) {
  engine::RectTransform* strip = bg.Get();
  if (!strip) return;
  engine::Ref<engine::RectTransform> target(strip);
  tw::Value(world(), strip->sizeDelta, to, seconds, [target](engine::Vec2 size) {
    if (engine::RectTransform* t = target.Get()) t->sizeDelta = size;
  });
}

// The gear turns by the angle asked for, not the shortest way: out by half a turn backwards and
// back the same way.
void SettingMenu::TurnGear(float degrees) {
  engine::Button* b = mainButton.Get();
  if (!b) return;
  engine::Ref<engine::Transform> gear(&b->transform());
  tw::Value(world(), b->transform().localRotation(), degrees, rotationDuration,
            [gear](float angle) {
              if (engine::Transform* t = gear.Get()) t->SetLocalRotation(angle);
            })
      .SetEase(rotationEase);
}

void SettingMenu::Expand() {
  // Flipped before the tweens end, so a click during the slide already asks for the opposite move.
  isExpanded = true;
  MoveItems(true, expandDuration, expandEase);
  TurnGear(-180);
  ResizeStrip({kStripWidth, kStripHeight}, expandFadeDuration);
}

void SettingMenu::Collapse() {
  isExpanded = false;
  MoveItems(false, collapseDuration, collapseEase);
  TurnGear(0);
  // The height stays, so the strip closes sideways. Only the first expansion after
  // CollapseInstantly, which zeroes both sizes, grows in height as well.
  ResizeStrip({0, kStripHeight}, collapseDuration);
}

}  // namespace game
