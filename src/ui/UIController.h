#pragma once
// Switches the result pages of the page service: "Revive", "Lose", "Victory", back to the
// default page, and on to the balloon flight's next start (its camera back at room 0).

#include "engine/core/Component.h"

namespace game {

class UIController : public engine::Component {
 public:
  void ShowRevivePanel();
  void ShowLosePanel();
  void ShowVictory();
  void ReviveClick();
  // Skipped while the balloon flight's camera does not exist.
  void NextLevelClick();

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game
