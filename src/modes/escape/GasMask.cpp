#include "modes/escape/GasMask.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "modes/escape/PrisonMovement.h"

namespace game::escape {

void GasMask::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) Take(*collision.collider);
}

// Prisoners pass through pickups on the physics layers, so a mask laid as a trigger is taken
// on the same touch.
void GasMask::OnTriggerEnter2D(engine::Collider2D& other) { Take(other); }

void GasMask::Take(engine::Collider2D& other) {
  if (isActivation || !other.gameObject().CompareTag("Player")) return;
  PrisonMovement* prisoner = other.gameObject().GetComponent<PrisonMovement>();
  if (!prisoner || prisoner->dead()) return;
  isActivation = true;
  prisoner->CollectGasMask();
  gameObject().SetActive(false);
  gameObject().Destroy();
}

}  // namespace game::escape
