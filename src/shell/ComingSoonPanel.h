#pragma once
// Stands in a mode scene when there is no level to play: the mode is not in the game yet, the
// loader could not place the level, or the player has played every level. It says so, and its
// button always moves the player on. In a level mode the button skips the entry (the player
// would otherwise be stuck on it), or, past the last entry, plays the last level again; on the
// city map it goes back to the current level.

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace game {

class ComingSoonPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Text> title;        // optional: the mode's name
  engine::Ref<engine::Text> message;      // optional: why there is nothing to play
  engine::Ref<engine::Text> buttonLabel;  // optional: what the button does
  // True in level modes: continuing skips the entry.
  bool skipsEntry = true;

  // The shared panel template the loader opens when a scene has no panel of its own.
  static constexpr const char* kTemplate = "ui/Common/ComingSoon";
  // Shows the scene's panel (placing the shared one when the scene has none) with `why`;
  // nullptr when there is no panel to show.
  static ComingSoonPanel* ShowIn(engine::World& world, const std::string& modeName,
                                 const std::string& why);

  void Start() override;
  // The button's handler.
  void PressedContinueBtn();

  template <class B>
  static void Reflect(B& b) {
    b.Field("continueButton", &ComingSoonPanel::continueButton);
    b.Field("title", &ComingSoonPanel::title);
    b.Field("message", &ComingSoonPanel::message);
    b.Field("buttonLabel", &ComingSoonPanel::buttonLabel);
    b.Field("skipsEntry", &ComingSoonPanel::skipsEntry);
  }

 private:
  void RefreshLabel();
};

}  // namespace game
