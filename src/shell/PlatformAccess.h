#pragma once
// Where the shell finds the platform services of its world (settings store, save service,
// pointer state). The app fills one PlatformLinks service when it installs the platform; tests
// fill it with their own instances. Every lookup returns nullptr in a world without it, and
// callers skip what needs the missing service.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {
class World;
class SettingsStore;
class SaveGameManager;
}  // namespace engine

namespace game {

struct PlatformLinks : engine::Subsystem {
  engine::SettingsStore* settings = nullptr;
  engine::SaveGameManager* saves = nullptr;
  // True when a touch is active and the first one is over the user interface.
  std::function<bool()> pointerOverUI;
  // The device reports internet reachability.
  std::function<bool()> internetReachable;
  // Asks the tracking-consent question when the platform must, then calls `done`.
  std::function<void(std::function<void()> done)> consentThen;
  // An app-open ad was shown during the splash.
  std::function<bool()> appOpenAdShown;
  // The ad network's app key, from the player's environment (a setting, never built in).
  std::string adsAppKey;
  // The store's in-app review: asks for the flow and says whether the request worked, then
  // launches it.
  std::function<void(std::function<void(bool ok)> done)> requestReview;
  std::function<void()> launchReview;
  // The platform's package manager: an app with this package name is installed.
  std::function<bool(const std::string& packageName)> isAppInstalled;
  // Opens a store page (or a tracking link that leads to one) in the platform's store. Unset,
  // the desktop form runs: it logs "Store page: <address>", records the address in
  // storePagesOpened (tests read it) and launches nothing.
  std::function<void(const std::string& address)> openStorePage;
  std::vector<std::string> storePagesOpened;
};

// Opens `address` through the world's store-page service. Only http and https addresses are
// opened; anything else (a file, a script, another scheme) is refused with one error line and
// false, since the address may come from the network.
bool OpenStorePage(engine::World& world, const std::string& address);

bool HasInternet(engine::World& world);

engine::SettingsStore* FindSettings(engine::World& world);
engine::SaveGameManager* FindSaves(engine::World& world);
bool IsPointerOverUI(engine::World& world);

}  // namespace game
