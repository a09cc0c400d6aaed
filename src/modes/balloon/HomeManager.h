#pragma once
// The home scene's manager: opens the home screen and the currency bar, and on a new day
// past the map's opening level brings up the daily reward (or, once the week is done, only
// moves the day on).

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"

namespace game::balloon {

class HomeManager : public engine::Component, public engine::WorldSingleton<HomeManager> {
 public:
  void Awake() override;
  void Start() override;

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::balloon
