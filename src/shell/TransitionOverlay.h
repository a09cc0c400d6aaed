#pragma once
// Shows the scene fade: follows TransitionFX's cover (0 clear … 1 covered) with its canvas
// group's alpha, blocks taps while the screen is covered, and shows the mode's mask and logo
// sprites from TransitionFX's lists when they name sprites.

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TransitionOverlay : public engine::Component {
 public:
  engine::Ref<engine::Image> maskImage;
  engine::Ref<engine::Image> logoImage;

  void LateUpdate() override;
  void Start() override { LateUpdate(); }

  template <class B>
  static void Reflect(B& b) {
    b.Field("maskImage", &TransitionOverlay::maskImage);
    b.Field("logoImage", &TransitionOverlay::logoImage);
  }
};

}  // namespace game
