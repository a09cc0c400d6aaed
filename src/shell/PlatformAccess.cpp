#include "shell/PlatformAccess.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"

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

namespace game {

bool OpenStorePage(engine::World& world, const std::string& address) {
  engine::HttpUrl url;
  std::string why;
  if (!engine::ParseHttpUrl(address, &url, &why)) {
    engine::Debug::LogError("Store page refused (" + why + "): " + address);
    return false;
  }
  auto* links = world.Get<PlatformLinks>();
  if (links && links->openStorePage) {
    links->openStorePage(address);
    return true;
  }
  // Shown whatever the game's debug-log switch says: on the desktop this line is all a tap on a
  // store link does.
  engine::Debug::LogWarning("Store page: " + address);
  if (links) links->storePagesOpened.push_back(address);
  return true;
}

}  // namespace game
