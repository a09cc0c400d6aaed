#pragma once
// An on/off control: each click flips isOn, shows `graphic` while on and `offGraphic` while
// off, and invokes onValueChanged with the new value. Toggles of one ToggleGroup keep at most
// one of them on.

#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"
#include "engine/core/Ref.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool isOn = false;
  Ref<GameObject> graphic;     // shown while on (a check mark, an "on" knob)
  Ref<GameObject> offGraphic;  // shown while off
  Ref<ToggleGroup> group;
  UIEvent<bool> onValueChanged;

  // Sets the value; notify false changes it silently (loading settings).
  void SetIsOn(bool value, bool notify = true);

  void Start() override;
  void OnPointerClick(PointerEventData& e) override;

  template <class B>
  static void Reflect(B& b) {
    Selectable::Reflect(b);
    b.Field("isOn", &Toggle::isOn);
    b.Field("graphic", &Toggle::graphic);
    b.Field("offGraphic", &Toggle::offGraphic);
    b.Field("group", &Toggle::group);
  }

 private:
  void Show();
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  // Called by a toggle turning on: turns the other toggles of the group off.
  void NotifyOn(Toggle& on);

  template <class B>
  static void Reflect(B& b) {
    b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  }
};

}  // namespace engine
