#pragma once
// A piece of ground the player may drag at: a drag only buzzes for now (the item's vibration
// type), the ground under the finger is found and left as it is.

#include "engine/core/Layers.h"
#include "modes/balloon/ItemController.h"

namespace game::balloon {

class GroundSlice : public ItemController {
 public:
  float radius = 0.3f;
  std::vector<std::string> groundLayer{"Ground"};

  void PointerDragHandle(engine::Vec2 diff) override;

  template <class B>
  static void Reflect(B& b) {
    ItemController::Reflect(b);
    b.Field("radius", &GroundSlice::radius);
    b.Field("groundLayer", &GroundSlice::groundLayer);
  }
};

}  // namespace game::balloon
