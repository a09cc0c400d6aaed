#pragma once
// The screens world with the shared menus' component types, and the pull-the-pin screen's
// layout placed under the base in-game menu ("Fixtures/IngameMenu"): the mode screens derive
// from it and live above the menus, so their own fields are left out.

#include <fstream>

#include "engine/core/Reflection.h"
#include "shell/ScreensWorld.h"
#include "ui/IngameMenu.h"
#include "ui/UiComponents.h"

struct UiWorld : ScreensWorld {
  explicit UiWorld(const std::vector<std::string>& missingScreens = {})
      : ScreensWorld(missingScreens) {
    game::RegisterUiComponents(world->registry());
    nlohmann::json menu;
    std::ifstream(testing_support::ShippedData() / "ui/MainUI/PinPullMenu.json") >> menu;
    nlohmann::json& component = menu["components"][0];
    const engine::TypeInfo& base = engine::TypeInfoOf<game::IngameMenu>();
    for (auto it = component.begin(); it != component.end();)
      it = (it.key() == "type" || base.FindField(it.key())) ? std::next(it) : component.erase(it);
    component["type"] = "IngameMenu";
    std::ofstream(dataRoot / "ui/Fixtures/IngameMenu.json") << menu.dump(1);
  }
};
