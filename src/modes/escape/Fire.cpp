/*
 * A single flag, `canHitCharacter`, settles each touch: while it is set a player dies, and the
 * first water drop clears it.
 */
#include "modes/escape/Fire.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "modes/escape/LevelEffects.h"
#include "modes/escape/LiquidUnit.h"
#include "modes/escape/PrisonMovement.h"

namespace game::escape {

void Fire::OnTriggerEnter2D(engine::Collider2D& other) {
  if (canHitCharacter && other.gameObject().CompareTag("Player")) {
    if (auto* prisoner = OnBody<PrisonMovement>(other)) prisoner->Die();
    return;
  }
  auto* water = OnBody<WaterUnit>(other);
  if (!water) return;
  if (canHitCharacter) {
    // Cleared before the shrink starts, so later drops start no second tween and a player entering
    // during it is unharmed.
    canHitCharacter = false;
    SpawnEffect(world(), smoke, transform().position());
    if (auto* flames = graphic.Get())
      engine::tween::Scale(*flames, 0.0f, kShrinkSeconds).SetEase(engine::Ease::Linear);
  }
  water->gameObject().SetActive(false);
}

}  // namespace game::escape
