#pragma once
// Layer masks authored as lists of layer names ("Ground", "Pin"), turned into bits once.

#include <string>
#include <vector>

#include "engine/core/Layers.h"

namespace engine {
class World;
}

namespace game::pinpull {

// Mask of the named layers of the world; unknown names are ignored.
engine::LayerMask MaskOf(engine::World& world, const std::vector<std::string>& names);

}  // namespace game::pinpull
