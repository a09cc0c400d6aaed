/*
 * Adds the race's own start rule to RoadMover's wreck check; without a race manager the object
 * stays still, whereas the base class would let it scroll.
 */
#include "modes/racing/MovingObject.h"

#include "engine/physics/Collider2D.h"
#include "modes/racing/LevelRacingManager.h"
#include "modes/racing/RacingTags.h"

namespace game::racing {

bool MovingObject::Moves() const {
  auto* level = LevelRacingManager::Instance();
  return RoadMover::Moves() && level && level->startGame;
}

void MovingObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(tags::kPet)) gameObject().Destroy();
}

}  // namespace game::racing
