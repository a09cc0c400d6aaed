#pragma once
// The screens world with the skin screens' component types, and a hero view made on demand.

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AnalyticsEvent.h"
#include "shell/AudioManager.h"
#include "shell/ScreensWorld.h"
#include "skins/SkinsComponents.h"

struct SkinsWorld : ScreensWorld {
  engine::AudioSystem* audio = nullptr;

  explicit SkinsWorld(const std::vector<std::string>& missingScreens = {})
      : ScreensWorld(missingScreens) {
    game::skins::RegisterSkinsComponents(world->registry());
    audio = &engine::InstallAudio(*world, true);
    world->CreateGameObject("Audio").AddComponent<game::AudioManager>();
    Step();
  }

  // Sounds played by name since the last ClearPlayed (a shot plays on the next frame).
  int Shots(std::string_view name) const {
    int n = 0;
    for (auto& p : audio->played())
      if (p.oneShot && p.sound == name) ++n;
    return n;
  }
  // Every analytics event of a name, as "param=value" of its single parameter, in order.
  std::vector<std::string> Tracked(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : events->events) {
      if (e.name != name || e.params.empty()) continue;
      const auto& [key, value] = e.params.front();
      out.push_back(key + "=" +
                    (std::holds_alternative<std::string>(value)
                         ? std::get<std::string>(value)
                         : std::to_string(std::get<int64_t>(value))));
    }
    return out;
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
