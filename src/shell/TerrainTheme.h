#pragma once
// On each terrain piece of a level: when the piece starts it takes the terrain look of the
// current background (GameManager.terrainMaterials[currentBG]) and hands it to the terrain.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class TerrainTheme : public engine::Component {
 public:
  // The material in use; empty until Start chose one.
  std::string material;
  // The path terrain on this object takes the material through this (set when it is built).
  std::function<void(const std::string&)> applyMaterial;

  void Start() override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game
