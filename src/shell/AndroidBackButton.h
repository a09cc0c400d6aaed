#pragma once
// Makes the system back key (Escape on the desktop) act as a tap on the button it sits on,
// while that button is active: popups close and screens go back the way their button does.

#include "engine/core/Component.h"

namespace game {

class AndroidBackButton : public engine::Component {
 public:
  void Update() override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game
