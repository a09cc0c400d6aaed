/*
 * Passes a drag on this ground to the base item unchanged.
 */
#include "modes/balloon/GroundSlice.h"

namespace game::balloon {

void GroundSlice::PointerDragHandle(engine::Vec2 diff) { ItemController::PointerDragHandle(diff); }

}  // namespace game::balloon
