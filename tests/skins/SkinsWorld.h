#pragma once
// The screens world with the skin screens' component types, and a hero view made on demand.

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "shell/ScreensWorld.h"
#include "skins/SkinsComponents.h"

struct SkinsWorld : ScreensWorld {
  explicit SkinsWorld(const std::vector<std::string>& missingScreens = {})
      : ScreensWorld(missingScreens) {
    game::skins::RegisterSkinsComponents(world->registry());
  }

  // A hero skeleton on a new object, loaded and in its default skin.
  engine::SkeletonAnimation& Hero(const std::string& name = "Hero") {
    auto& go = world->CreateGameObject(name);
    auto& skel = go.AddComponent<engine::SkeletonAnimation>();
    skel.skeletonDataAsset = "skeletons/Hero";
    skel.Initialize(true);
    return skel;
  }
};
