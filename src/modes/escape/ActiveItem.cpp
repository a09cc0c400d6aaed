/*
 * Turns a press into a short vibration, an effect at the item's position and the deactivation of
 * its object; an inactive item ignores the call.
 */
#include "modes/escape/ActiveItem.h"

#include "engine/core/GameObject.h"
#include "modes/escape/LevelEffects.h"

namespace game::escape {

void ActiveItem::Awake() { engine::ColliderPointer::Of(world()); }

void ActiveItem::OnColliderPointerDown(const engine::ColliderPointerEvent&) { Activate(); }

void ActiveItem::Activate() {
  if (!gameObject().activeInHierarchy()) return;
  Vibrate(world(), 10);
  SpawnEffect(world(), vfx_Explosion, transform().position());
  gameObject().SetActive(false);
}

}  // namespace game::escape
