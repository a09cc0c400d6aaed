#include "modes/escape/CanvasAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game::escape {

float CanvasAdapter::MatchFor(float screenWidth, float screenHeight) {
  return screenHeight > 0 && screenWidth / screenHeight > kPortraitRatio ? 1.0f : 0.0f;
}

void CanvasAdapter::Awake() {
  if (auto* input = world().Get<engine::Input>()) {
    width = input->screenSize().x;
    height = input->screenSize().y;
  }
  if (!canvasScaler) canvasScaler = gameObject().GetComponent<engine::Canvas>();
  if (auto* canvas = canvasScaler.Get()) {
    canvas->scaleMode = engine::CanvasScaleMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = MatchFor(width, height);
  }
}

}  // namespace game::escape
