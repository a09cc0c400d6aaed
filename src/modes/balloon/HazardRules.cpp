#include "modes/balloon/HazardRules.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/render/ParticleSystem.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/LevelManager.h"

namespace game::balloon {

Balloon* RigBalloon(engine::GameObject& contact) {
  if (auto* own = contact.GetComponent<Balloon>()) return own;
  engine::Transform* rig = contact.transform().parent();
  if (!rig) return nullptr;
  for (engine::Transform* sibling : rig->children())
    if (auto* b = sibling->gameObject().GetComponent<Balloon>()) return b;
  return nullptr;
}

void DestroyLater(engine::GameObject& target, float seconds) {
  auto* level = LevelManager::Instance();
  if (!level) return target.Destroy();
  engine::Ref<engine::GameObject> ref = &target;
  level->Invoke({}, seconds, [ref] {
    if (auto* go = ref.Get()) go->Destroy();
  });
}

void SpawnEffect(engine::World& world, const engine::TemplateRef& effect, engine::Vec2 at) {
  if (effect.empty()) return;
  engine::GameObject* go = engine::ObjectPoolExtensions::Spawn(world, effect.path, nullptr, at);
  if (!go) return;
  // A finished burst would stay in the level for good (a shooter leaves one per shot): it goes
  // back to the pool once its longest particle has died.
  float longest = 0;
  for (auto* particles : go->GetComponentsInChildren<engine::ParticleSystem>()) {
    if (particles->loop) continue;
    if (particles->playOnAwake) particles->Play();  // a burst taken from the pool plays again
    longest =
        std::max(longest, particles->startDelay + particles->duration + particles->startLifetime.y);
  }
  auto* level = LevelManager::Instance();
  if (!level || longest <= 0) return;
  engine::Ref<engine::GameObject> ref = go;
  level->Invoke({}, longest, [ref] {
    if (auto* done = ref.Get()) engine::ObjectPoolExtensions::Recycle(*done);
  });
}

}  // namespace game::balloon
