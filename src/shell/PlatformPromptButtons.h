#pragma once
// The two answers of a platform question shown as a popup ("Popups/ConsentPopup",
// "Popups/ReviewPopup"): OkButton says yes (allow tracking, rate), NoButton says no (don't
// allow, not now); either answer reaches the engine's prompt and closes the popup.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

enum class ePlatformPrompt { Consent, Review };

inline const engine::EnumNames<ePlatformPrompt>& NamesOf(ePlatformPrompt) {
  static const engine::EnumNames<ePlatformPrompt> n{{"Consent", ePlatformPrompt::Consent},
                                                    {"Review", ePlatformPrompt::Review}};
  return n;
}

class PlatformPromptButtons : public engine::Component {
 public:
  ePlatformPrompt prompt = ePlatformPrompt::Consent;

  template <class B>
  static void Reflect(B& b) {
    b.Field("prompt", &PlatformPromptButtons::prompt);
  }

  void Awake() override;
  // The player's answer (the buttons call it).
  void Answer(bool yes);
};

}  // namespace game
