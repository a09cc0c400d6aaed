#pragma once
// Keeps its element inside the screen's safe area (away from notches and rounded corners):
// the canvas layout sets its anchors to the safe rectangle each frame. Put it on a full-screen
// child of the canvas and the screen's content under it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SafeArea : public Component {
 public:
  // Called by the canvas layout pass with the safe rectangle in screen pixels.
  void Apply(Rect safe, Vec2 screen);
  // The canvas lays out the safe areas that are enabled.
  void OnEnable() override;
  void OnDisable() override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace engine
