/*
 * Polls the input every frame and turns a back press into Press() on the Button of the same
 * object.
 */
#include "shell/AndroidBackButton.h"

#include "engine/canvas/Button.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

void AndroidBackButton::Update() {
  auto* input = world().Get<engine::Input>();
  if (!input || !input->backPressed()) return;
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->Press();
}

}  // namespace game
