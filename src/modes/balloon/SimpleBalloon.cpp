/*
 * Pops a balloon once, whether a bullet's trigger or an Explode message asks for it. Both routes
 * end in explode(), which starts the burst and animation, makes the balloon inert and leaves the
 * object alive briefly before destroying it.
 */
#include "modes/balloon/SimpleBalloon.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "modes/balloon/BrevikManager.h"

namespace game::balloon {

void SimpleBalloon::OnTriggerEnter2D(engine::Collider2D& other) {
  // Projectiles are tagged "bullet" (the shooters' bullets).
  if (other.gameObject().CompareTag("bullet")) explode();
}

void SimpleBalloon::explode() {
  if (isExplode || isSafe) return;
  // Spawned without a parent, so the burst is not destroyed along with the balloon.
  if (auto* manager = BrevikManager::Instance(); manager && !manager->balloonVFX.empty())
    engine::ObjectPoolExtensions::Spawn(world(), manager->balloonVFX.path, nullptr,
                                        transform().position());
  isExplode = true;
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("explode");
  if (auto* force = GetComponent<engine::ConstantForce2D>()) force->force = {0, 0};
  if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
  // The delay of kGoneAfter, 0.3 seconds, leaves the explode animation time to show.
  Invoke("Gone", kGoneAfter, [this] { gameObject().Destroy(); });
}

}  // namespace game::balloon
