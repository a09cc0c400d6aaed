#pragma once
// A control that sends the player to a game's store page (an update of this game, or one of
// ours), named by its package: `androidPackage` on Android and the desktop, `iosAppID` on iOS.

#include <string>

#include "engine/canvas/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::promo {

class UpdateGames : public engine::Component {
 public:
  std::string androidPackage;
  std::string iosAppID;
  engine::Ref<engine::Button> button;  // unset: the object's own button

  void Awake() override;
  // Opens the store page; false (and logged) when the package is no package name.
  bool OnClick();

  template <class B>
  static void Reflect(B& b) {
    b.Field("androidPackage", &UpdateGames::androidPackage);
    b.Field("iosAppID", &UpdateGames::iosAppID);
    b.Field("button", &UpdateGames::button);
  }
};

}  // namespace game::promo
