#pragma once
// Stands in for a screen that is not built yet (the key chest, the daily reward, the skin
// shop, …): it says "Coming soon", and closing it (its buttons, or the back key) runs what
// its opener asked for next, so a player is never left on it.

#include <functional>

#include "shell/BaseUIMenu.h"

namespace game {

class PlaceholderPopup : public BaseUIMenu {
 public:
  // Runs once, after the next close; cleared at every opening.
  std::function<void()> onClosed;

  void Init(const Params& params) override;

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
  }

 protected:
  void OnClosed() override;
};

}  // namespace game
