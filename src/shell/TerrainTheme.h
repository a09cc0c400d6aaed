#pragma once
// On each terrain piece of a level: when the piece starts, its path terrain takes the terrain
// look of the current background (GameManager.terrainMaterials[currentBG]).

#include "engine/core/Component.h"

namespace game {

class TerrainTheme : public engine::Component {
 public:
  void Start() override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game
