#include "modes/pinpull/ItemPinPullController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/PinPullServices.h"

namespace game::pinpull {

void ItemPinPullController::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (!go.CompareTag("Player")) return;
  auto* hero = go.GetComponentInParent<CharacterPinPullBase>();
  if (!hero) return;
  if (type == ItemPinPullType::Weapon || type == ItemPinPullType::Mask) {
    hero->itemType = type;
    hero->Idle();
    // A walking hero picks the walk that fits what he now carries on his next step.
    hero->SetRunning(false);
    gameObject().SetActive(false);
  }
  Shot(world(), "GetItem", 1, 0);
}

}  // namespace game::pinpull
