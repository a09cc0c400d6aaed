/*
 * Plays a burst on the shield for each trigger entry, aimed by the line from the other object's
 * centre to the shield's.
 */
#include "modes/balloon/ShieldItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"

namespace game::balloon {

void ShieldItem::OnTriggerEnter2D(engine::Collider2D& other) {
  if (shieldVfx.empty()) return;
  engine::GameObject* vfx =
      engine::ObjectPoolExtensions::Spawn(world(), shieldVfx.path, &transform());
  if (!vfx) return;
  vfx->transform().SetLocalPosition({0, 0});
  engine::Vec2 d = transform().position() - other.transform().position();
  if (auto* particles = vfx->GetComponent<engine::ParticleSystem>()) {
    // The particles' start rotation is kept in degrees; the turn is away from the hit.
    float degrees = -std::atan2(d.y, d.x) * 57.29578f;
    // Set before Play so the burst starts with it; both bounds are equal, leaving no spread.
    // Something directly below gives d = (0, 1) and -90 degrees.
    particles->startRotation = {degrees, degrees};
    particles->Play();
  }
}

}  // namespace game::balloon
