#pragma once
// What several hazards do to what they touch: pop a rider's balloon, remove an object a
// moment later, put an effect where something blew up. One place, so every hazard reads as
// its own rules.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game::balloon {

class Balloon;

// The balloon of `contact`'s rig: its own, or the one its rider hangs from (the rider and the
// balloon are siblings under the rig's root).
Balloon* RigBalloon(engine::GameObject& contact);

// Removes `target` after `seconds`, timed by the level (the hazard that asked may be gone by
// then); at once without a level.
void DestroyLater(engine::GameObject& target, float seconds);

// An effect from the object pool at `at`; nothing for an empty reference.
void SpawnEffect(engine::World& world, const engine::TemplateRef& effect, engine::Vec2 at);

}  // namespace game::balloon
