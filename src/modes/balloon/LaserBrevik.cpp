/*
 * Adds the balloon mode's rules to the shared Laser: when it may sound, and what a hit does once
 * the base class has handled it.
 */
#include "modes/balloon/LaserBrevik.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BrevikManager.h"

namespace game::balloon {

bool LaserBrevik::CanPlaySound() const {
  auto* manager = BrevikManager::Instance();
  return manager && manager->IsPlaying() && ID == CurrentRoom();
}

void LaserBrevik::HitActivation(const engine::RaycastHit2D& hit) {
  Laser::HitActivation(hit);
  engine::GameObject* other = hit.gameObject();
  if (!other) return;
  // The component is looked for before the tag, so a balloon is never also destroyed as an enemy.
  if (auto* balloon = other->GetComponent<Balloon>()) {
    balloon->Death();
    return;
  }
  if (!other->CompareTag("enemy")) return;
  // The effect is optional; the enemy is destroyed with or without it.
  if (!explosionVfx.empty())
    engine::ObjectPoolExtensions::Spawn(world(), explosionVfx.path, nullptr, hit.point);
  other->Destroy();
}

}  // namespace game::balloon
