#pragma once
// A screen of which at most one exists in a world, reached through T::Instance() while it is
// alive (the in-game menu, the currency bar). Derive as
// `class IngameMenu : public SingletonUI<IngameMenu>`.

#include "engine/core/WorldSingleton.h"
#include "shell/BaseUIMenu.h"

namespace game {

template <class T>
class SingletonUI : public BaseUIMenu, public engine::WorldSingleton<T> {};

}  // namespace game
