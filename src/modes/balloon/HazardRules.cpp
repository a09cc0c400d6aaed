/*
 * Shared helpers for hazards: finding the balloon behind a contact, destroying with a delay, and
 * spawning an optional effect.
 */
#include "modes/balloon/HazardRules.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/LevelManager.h"

namespace game::balloon {

Balloon* RigBalloon(engine::GameObject& contact) {
  if (auto* own = contact.GetComponent<Balloon>()) return own;
  engine::Transform* rig = contact.transform().parent();
  if (!rig) return nullptr;
  // The contact may be another part of the rig, so its parent's direct children are searched.
  for (engine::Transform* sibling : rig->children())
    if (auto* b = sibling->gameObject().GetComponent<Balloon>()) return b;
  return nullptr;
}

void DestroyLater(engine::GameObject& target, float seconds) {
  auto* level = LevelManager::Instance();
  // Without a level to hold the timer, the target goes at once.
  if (!level) return target.Destroy();
  // The target may be gone before the time is up, so the timer holds a reference it can check.
  engine::Ref<engine::GameObject> ref = &target;
  level->Invoke({}, seconds, [ref] {
    if (auto* go = ref.Get()) go->Destroy();
  });
}

void SpawnEffect(engine::World& world, const engine::TemplateRef& effect, engine::Vec2 at) {
  if (!effect.empty()) engine::ObjectPoolExtensions::Spawn(world, effect.path, nullptr, at);
}

}  // namespace game::balloon
