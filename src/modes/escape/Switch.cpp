/*
 * Finds the target through the hierarchy, keeps a reference to it from Start on, and fires it at
 * the first trigger contact. The level check runs the same search, so it accepts just the layouts
 * Start can resolve.
 */
#include "modes/escape/Switch.h"

#include "engine/core/GameObject.h"
#include "modes/escape/ISwitchActivation.h"

namespace game::escape {

ISwitchActivation* Switch::FindTarget() const {
  engine::Transform* parent = transform().parent();
  if (!parent || parent->childCount() < 2) return nullptr;
  engine::GameObject& driven = parent->GetChild(1)->gameObject();
  for (auto& c : driven.components())
    if (auto* s = dynamic_cast<ISwitchActivation*>(c.get())) return s;
  return nullptr;
}

bool Switch::CheckReferences(std::string& field, std::string& message) const {
  if (FindTarget()) return true;
  field = "";
  message =
      "a switch drives the Barrier, PlatformMovement or WindZone of its parent's second child, "
      "and there is none";
  return false;
}

void Switch::Start() {
  // Kept as a Component, the type the reference holds; switchActivation casts it back.
  if (ISwitchActivation* t = FindTarget()) target_ = dynamic_cast<engine::Component*>(t);
}

ISwitchActivation* Switch::switchActivation() const {
  return dynamic_cast<ISwitchActivation*>(target_.Get());
}

void Switch::OnTriggerEnter2D(engine::Collider2D&) { Activation(); }

void Switch::Activation() {
  if (isActivation) return;
  // Set before the target acts, so a touch arriving meanwhile is ignored.
  isActivation = true;
  if (auto* button = graphic.Get()) button->SetLocalPosition({0, kPressedY});
  if (auto* t = switchActivation()) t->Activation();
}

}  // namespace game::escape
