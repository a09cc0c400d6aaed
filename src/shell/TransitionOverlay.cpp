/*
 * Copies the current state of the scene fade onto the overlay's canvas group and images each
 * frame. Without a TransitionFX the cover counts as 0, so the overlay turns transparent and lets
 * taps through.
 */
#include "shell/TransitionOverlay.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "shell/TransitionFX.h"

namespace game {

namespace {
void ShowSprite(engine::Image* image, const std::vector<std::string>& names, int index) {
  // An index of -1, a list that is too short or an empty name leaves the image with the sprite it
  // has.
  if (!image || index < 0 || size_t(index) >= names.size() || names[size_t(index)].empty()) return;
  image->sprite = names[size_t(index)];
}
}  // namespace

void TransitionOverlay::LateUpdate() {
  TransitionFX* fx = TransitionFX::Instance();
  float cover = fx ? fx->cover() : 0.0f;
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(cover);
    group->blocksRaycasts = cover > 0.001f;
  }
  if (fx) {
    ShowSprite(maskImage.Get(), fx->listMask, fx->imageIndex());
    ShowSprite(logoImage.Get(), fx->listLogo, fx->imageIndex());
  }
}

}  // namespace game
