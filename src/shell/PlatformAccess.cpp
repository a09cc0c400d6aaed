#include "shell/PlatformAccess.h"

#include "engine/core/World.h"

namespace game {

engine::SettingsStore* FindSettings(engine::World& world) {
  auto* links = world.Get<PlatformLinks>();
  return links ? links->settings : nullptr;
}

engine::SaveGameManager* FindSaves(engine::World& world) {
  auto* links = world.Get<PlatformLinks>();
  return links ? links->saves : nullptr;
}

bool IsPointerOverUI(engine::World& world) {
  auto* links = world.Get<PlatformLinks>();
  return links && links->pointerOverUI && links->pointerOverUI();
}

}  // namespace game

namespace game {

bool HasInternet(engine::World& world) {
  auto* links = world.Get<PlatformLinks>();
  // Without a reachability service the desktop is taken to be online.
  return !links || !links->internetReachable || links->internetReachable();
}

}  // namespace game
