/*
 * Compares, on each input poll, the questions still pending with the popups on screen, so a
 * question left unanswered when its popup closes gets that popup pushed again.
 */
#include "shell/PlatformPromptPresenter.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/ConsentPrompt.h"
#include "engine/platform/ReviewPrompt.h"
#include "shell/CanvasManager.h"

namespace game {

void PlatformPromptPresenter::PollInput(engine::World& world) {
  auto* screens = world.Get<CanvasManager>();
  if (auto* consent = world.Get<engine::ConsentPrompt>(); consent && consent->asking()) {
    // IsOpen is tested before Push so that a question pending over many polls does not stack
    // copies of its popup.
    if (!screens || (!screens->IsOpen(kConsentPopup) && !screens->Push(kConsentPopup))) {
      engine::Debug::LogError(
          "The tracking-consent question cannot be shown; taken as not allowed");
      consent->Answer(false);
    }
  }
  if (auto* review = world.Get<engine::ReviewPrompt>(); review && review->visible()) {
    if (!screens || (!screens->IsOpen(kReviewPopup) && !screens->Push(kReviewPopup))) {
      engine::Debug::LogError("The review prompt cannot be shown; dismissed");
      review->Dismiss();
    }
  }
}

}  // namespace game
