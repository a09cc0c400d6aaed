/*
 * Switches a canvas to width-or-height matching while this component is enabled, then restores its
 * former settings. Awake has to read the screen size before OnEnable uses it, and applied_ pairs
 * each save with one restore.
 */
#include "modes/escape/CanvasAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game::escape {

float CanvasAdapter::MatchFor(float screenWidth, float screenHeight) {
  // 1080 x 1920 is exactly 0.5625, not above it, so it matches width; 1536 x 2048 is 0.75 and
  // matches height.
  return screenHeight > 0 && screenWidth / screenHeight > kPortraitRatio ? 1.0f : 0.0f;
}

void CanvasAdapter::Awake() {
  if (auto* input = world().Get<engine::Input>()) {
    width = input->screenSize().x;
    height = input->screenSize().y;
  }
  if (!canvasScaler) canvasScaler = gameObject().GetComponentInParent<engine::Canvas>();
}

void CanvasAdapter::OnEnable() {
  auto* canvas = canvasScaler.Get();
  if (!canvas || applied_) return;
  savedMode_ = canvas->scaleMode;
  savedMatch_ = canvas->matchWidthOrHeight;
  canvas->scaleMode = engine::CanvasScaleMode::MatchWidthOrHeight;
  canvas->matchWidthOrHeight = MatchFor(width, height);
  applied_ = true;
}

void CanvasAdapter::OnDisable() {
  auto* canvas = canvasScaler.Get();
  if (!applied_) return;
  applied_ = false;
  if (!canvas) return;
  canvas->scaleMode = savedMode_;
  canvas->matchWidthOrHeight = savedMatch_;
}

}  // namespace game::escape
