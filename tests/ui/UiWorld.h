#pragma once
// The rewards world with the shared menus' component types (in-game menu, result popups).

#include "rewards/RewardsWorld.h"
#include "ui/UiComponents.h"

struct UiWorld : RewardsWorld {
  explicit UiWorld(const std::vector<std::string>& missingScreens = {})
      : RewardsWorld(missingScreens) {
    game::RegisterUiComponents(world->registry());
  }
};
