#pragma once
// Shows the engine's platform questions (tracking consent, store review) as popups of the
// screen service while they wait for the player, and answers "no" when a popup cannot be
// opened so the game never waits on a question nobody can see. Windowed runs install it;
// headless runs let the prompts answer by themselves.

#include "engine/core/Subsystem.h"

namespace game {

class PlatformPromptPresenter : public engine::Subsystem {
 public:
  static constexpr const char* kConsentPopup = "Popups/ConsentPopup";
  static constexpr const char* kReviewPopup = "Popups/ReviewPopup";

  void PollInput(engine::World& world) override;
};

}  // namespace game
