/*
 * Reports a win when an object tagged "Player" enters a PlayerWin trigger; the tag alone decides,
 * not the object's type.
 */
#include "modes/racing/TriggerRacing.h"

#include "engine/physics/Collider2D.h"
#include "modes/racing/GameRacingManager.h"
#include "modes/racing/RacingTags.h"

namespace game::racing {

void TriggerRacing::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(tags::kPlayer)) return;
  if (racingType != TriggerRacingType::PlayerWin) return;
  if (auto* game = GameRacingManager::Instance()) game->Win();
}

}  // namespace game::racing
