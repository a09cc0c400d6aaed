#pragma once
// The race's in-game menu: the shared in-game menu (which titles a race "Bonus Level" and shows
// no progress board) plus the countdown badge, which shows the seconds left when it starts and
// on every UpdateRacingTime.

#include "engine/core/Ref.h"
#include "ui/IngameMenu.h"

namespace engine {
class Text;
}

namespace game::racing {

class RacingGameMenu : public IngameMenu {
 public:
  engine::Ref<engine::Text> timeCountdownTxt;

  void Start() override;
  // Shows the seconds left.
  void UpdateTime();

  template <class B>
  static void Reflect(B& b) {
    IngameMenu::Reflect(b);
    b.Field("timeCountdownTxt", &RacingGameMenu::timeCountdownTxt);
  }
};

}  // namespace game::racing
