#pragma once
// The magnet on a child of the player character (inactive until the in-game menu switches it
// on): every frame it draws in the collectibles within its radius.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class Magnet : public engine::Component {
 public:
  static constexpr float kRadius = 10;

  // Layers of the collectibles, by name ("Pickup").
  std::vector<std::string> layerItem;

  void Start() override;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("layerItem", &Magnet::layerItem);
  }

 private:
  uint32_t mask_ = 0;
};

}  // namespace game
