/*
 * Finds the popup's two buttons by path, turns a click into yes or no, and routes it to the engine
 * prompt that `prompt` selects.
 */
#include "shell/PlatformPromptButtons.h"

#include "engine/canvas/Button.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/ConsentPrompt.h"
#include "engine/platform/ReviewPrompt.h"
#include "shell/BaseUIMenu.h"

namespace game {

void PlatformPromptButtons::Awake() {
  auto bind = [this](const char* path, bool yes) {
    // A missing path or Button is skipped, leaving that answer without a listener.
    engine::Transform* t = transform().Find(path);
    auto* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    if (button) button->onClick.AddListener([this, yes] { Answer(yes); }, *this);
  };
  bind("Panel/OkButton", true);
  bind("Panel/NoButton", false);
}

void PlatformPromptButtons::Answer(bool yes) {
  if (prompt == ePlatformPrompt::Consent) {
    if (auto* consent = world().Get<engine::ConsentPrompt>()) consent->Answer(yes);
  } else if (auto* review = world().Get<engine::ReviewPrompt>()) {
    // Yes goes out as a rating of 5 and no as 0; the player picks no number.
    review->Rate(yes ? 5 : 0);
  }
  // OkButton is one of the popup's close buttons already; NoButton closes it here.
  if (auto* menu = GetComponent<BaseUIMenu>(); menu && menu->isOpen()) menu->Pop();
}

}  // namespace game
