#pragma once
// Puts its object's canvas at a fixed drawing order at creation (a popup that must draw over
// the screens, a badge over its button's canvas). The canvas service orders canvases by
// sortingOrder alone, so layerName is kept for the scene's record and not applied.

#include <string>

#include "engine/core/Component.h"

namespace game {

class CanvasOverrideSetup : public engine::Component {
 public:
  std::string layerName;
  int sortingOrder = 0;

  void Awake() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("layerName", &CanvasOverrideSetup::layerName);
    b.Field("sortingOrder", &CanvasOverrideSetup::sortingOrder);
  }
};

}  // namespace game
