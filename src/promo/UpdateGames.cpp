/*
 * Opens a game's store page when a button is pressed. The press checks the package name, finds the
 * store prefix and opens the two joined together; if either half is unusable, it logs the reason
 * and opens nothing.
 */
#include "promo/UpdateGames.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/PackageRegistry.h"
#include "engine/platform/RemoteConfigService.h"
#include "promo/MoregameManager.h"
#include "shell/PlatformAccess.h"

namespace game::promo {

void UpdateGames::Awake() {
  // A button set in the scene data wins over the object's own; with neither, no listener is added.
  engine::Button* b = button.Get() ? button.Get() : gameObject().GetComponent<engine::Button>();
  if (b) b->onClick.AddListener([this] { OnClick(); }, *this);
}

bool UpdateGames::OnClick() {
  if (!engine::PackageRegistry::IsPackageName(androidPackage)) {
    engine::Debug::LogError("Update games: \"" + androidPackage + "\" is not a package name");
    return false;
  }
  std::string prefix;
  // The configuration is read directly only when no manager exists.
  if (auto* m = MoregameManager::Instance()) {
    prefix = m->StorePrefix();
  } else if (auto* service = world().Get<engine::RemoteConfigService>()) {
    prefix = service->GetString(MoregameManager::kStorePrefixKey);
  }
  if (prefix.empty()) {
    engine::Debug::LogError("Update games: no store page is configured");
    return false;
  }
  return OpenStorePage(world(), prefix + androidPackage);
}

}  // namespace game::promo
