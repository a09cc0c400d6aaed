#pragma once
// Stands in a mode scene whose mode is not in the game yet: it says so, and its button moves
// the player on. In a level mode the button skips the campaign entry (the player would
// otherwise be stuck on it); on the city map it goes back to the current level. It steps
// aside as soon as a level of the mode is placed in its scene.

#include "engine/canvas/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ComingSoonPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> continueButton;
  // True in level modes: continuing skips the entry.
  bool skipsEntry = true;

  void Start() override;
  // The button's handler.
  void PressedContinueBtn();

  template <class B>
  static void Reflect(B& b) {
    b.Field("continueButton", &ComingSoonPanel::continueButton);
    b.Field("skipsEntry", &ComingSoonPanel::skipsEntry);
  }
};

}  // namespace game
