/*
 * Flips an on/off state on click, swaps the two graphics to match, and lets a group switch its
 * other toggles off through SetIsOn.
 */
#include "engine/canvas/Toggle.h"

#include "engine/core/World.h"

namespace engine {

void Toggle::Start() { Show(); }

void Toggle::Show() {
  if (GameObject* on = graphic.Get()) on->SetActive(isOn);
  if (GameObject* off = offGraphic.Get()) off->SetActive(!isOn);
}

void Toggle::SetIsOn(bool value, bool notify) {
  if (value == isOn) {
    Show();
    return;
  }
  isOn = value;
  Show();
  // The others go off before this toggle's own event, so its listeners already see the group
  // settled.
  if (isOn)
    if (ToggleGroup* g = group.Get()) g->NotifyOn(*this);
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group.Get();
  if (isOn && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn);
}

void ToggleGroup::NotifyOn(Toggle& on) {
  for (Toggle* t : world().FindObjectsOfType<Toggle>(true))
    if (t != &on && t->group.Get() == this && t->isOn) t->SetIsOn(false);
}

}  // namespace engine
