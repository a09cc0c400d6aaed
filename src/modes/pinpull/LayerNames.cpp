/*
 * Builds a layer mask by setting one bit per known name; an empty list gives 0.
 */
#include "modes/pinpull/LayerNames.h"

#include "engine/core/World.h"

namespace game::pinpull {

engine::LayerMask MaskOf(engine::World& world, const std::vector<std::string>& names) {
  engine::LayerMask mask = 0;
  for (const auto& n : names) {
    int layer = world.layers().NameToLayer(n);
    // Layers 3 and 8 give 8 | 256 = 264. A repeated name changes nothing, and a negative index
    // must not reach the shift.
    if (layer >= 0) mask |= engine::LayerMask{1} << layer;
  }
  return mask;
}

}  // namespace game::pinpull
