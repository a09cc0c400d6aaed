#pragma once
// Layer masks authored as layer names in balloon items ("layerMaskFan": ["Balloon", ...]).

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace game::balloon {

// The mask of `names`; a name the project does not know is logged (with `owner`) and left out.
inline engine::LayerMask MaskOfLayerNames(engine::World& world,
                                          const std::vector<std::string>& names,
                                          const std::string& owner) {
  engine::LayerMask mask = 0;
  for (const std::string& name : names) {
    int layer = world.layers().NameToLayer(name);
    if (layer < 0) {
      engine::Debug::LogError(owner + ": no layer \"" + name +
                              "\" in data/project/layers.json; it is left out of the mask");
      continue;
    }
    mask |= engine::LayerMask{1} << layer;
  }
  return mask;
}

}  // namespace game::balloon
