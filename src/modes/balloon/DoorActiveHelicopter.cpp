/*
 * Calls the helicopter in when an object tagged "Player" enters the trigger.
 */
#include "modes/balloon/DoorActiveHelicopter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "modes/balloon/Helicopter.h"

namespace game::balloon {

bool DoorActiveHelicopter::CheckReferences(std::string& field, std::string& message) const {
  // Checked up front because the trigger handler passes over an empty reference without a word.
  if (helicopter) return true;
  field = "helicopter";
  message = "names no Helicopter: the level could never be won";
  return false;
}

void DoorActiveHelicopter::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (auto* h = helicopter.Get()) h->Active();
  // Switching itself off makes this a one-time trigger.
  gameObject().SetActive(false);
}

}  // namespace game::balloon
