#pragma once
// Clips everything below its element to the element's rectangle (screen-aligned bounds), for
// drawing and for the pointer. The element's own graphic is drawn unless showMaskGraphic is off.

#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;

  template <class B>
  static void Reflect(B& b) {
    b.Field("showMaskGraphic", &Mask::showMaskGraphic);
  }
};

}  // namespace engine
