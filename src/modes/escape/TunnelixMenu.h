#pragma once
// The escape mode's in-game screen ("MainUI/TunnelixMenu"): the shared in-game menu, whose
// magnet button turns on the magnet of every prisoner still in play.

#include "ui/IngameMenu.h"

namespace game::escape {

class TunnelixMenu : public IngameMenu {
 public:
  void ActivateCharacterMagnet() override;

  template <class B>
  static void Reflect(B& b) {
    IngameMenu::Reflect(b);
  }
};

}  // namespace game::escape
