/*
 * Passes a button's press to its target as one directional call chosen by typeSwitch, and its
 * release as OnSwitchExit. The button graphic shrinks and recovers alongside.
 */
#include "modes/balloon/Switch.h"

#include <cmath>

#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/SwitchActivation.h"

namespace game::balloon {

bool Switch::CheckReferences(std::string& field, std::string& message) const {
  if (switchActivation) return true;
  field = "switchActivation";
  message = "a switch button needs the fan (or other SwitchActivation) it drives";
  return false;
}

// Keeps a mirrored button mirrored: an x scale of -0.5 becomes -0.45 when pressed, while y becomes
// 0.45.
void Switch::ScaleButton(float size) {
  auto* t = switchTf.Get();
  if (!t) return;
  float sign = t->localScale().x < 0 ? -1.0f : 1.0f;
  t->SetLocalScale({sign * size, size});
}

void Switch::PointerDownHandle() {
  ItemController::PointerDownHandle();
  PlaySound("PushButton");
  ScaleButton(kPressedScale);
  auto* target = switchActivation.Get();
  if (!target) return;
  switch (typeSwitch) {
    case eTypeSwitch::Left:
      target->OnSwitchLeft();
      break;
    case eTypeSwitch::Right:
      target->OnSwitchRight();
      break;
    case eTypeSwitch::Up:
      target->OnSwitchUp();
      break;
    case eTypeSwitch::Down:
      target->OnSwitchDown();
      break;
    case eTypeSwitch::None:
      break;
  }
}

// There is no check that the press began here, and items hear every release, so a target has to
// accept OnSwitchExit without a direction call before it.
void Switch::PointerUpHandle() {
  ItemController::PointerUpHandle();
  ScaleButton(kRestScale);
  if (auto* target = switchActivation.Get()) target->OnSwitchExit();
}

}  // namespace game::balloon
