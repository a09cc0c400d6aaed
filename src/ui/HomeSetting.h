#pragma once
// The settings button of the page-switching interface: a click sound, then the settings page.

#include "engine/core/Component.h"

namespace game {

class HomeSetting : public engine::Component {
 public:
  static constexpr const char* kPage = "SettingPage";
  void SettingClick();

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game
