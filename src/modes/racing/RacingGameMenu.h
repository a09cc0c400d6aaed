#pragma once
// The race's in-game menu: the shared in-game menu plus the countdown badge, which shows the
// seconds left when it opens and on every UpdateRacingTime.

#include "engine/core/Ref.h"
#include "shell/BaseUIMenu.h"

namespace engine {
class Text;
}

namespace game::racing {

class RacingGameMenu : public BaseUIMenu {
 public:
  engine::Ref<engine::Text> timeCountdownTxt;

  void Start() override;
  // Shows the seconds left.
  void UpdateTime();

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("timeCountdownTxt", &RacingGameMenu::timeCountdownTxt);
  }
};

}  // namespace game::racing
