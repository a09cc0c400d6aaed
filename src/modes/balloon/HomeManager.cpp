/*
 * Puts up the home scene's UI in two steps: Awake resets the canvas and opens the menu and the
 * user info, then Start may push the daily reward popup over them.
 */
#include "modes/balloon/HomeManager.h"

#include "engine/core/World.h"
#include "shell/CanvasManager.h"
#include "shell/DailyReward.h"
#include "shell/GameData.h"
#include "shell/RemoteConfigStore.h"
#include "shell/UserConfig.h"

namespace game::balloon {

void HomeManager::Awake() {
  auto* canvas = CanvasManager::Instance();
  if (!canvas) return;
  canvas->ClearAllCacheUI();
  canvas->Init(CanvasManager::kDefaultFolder, "MainUI/HomeMenu 2");
  Params currencyBar;
  currencyBar.Add(2);
  canvas->Push("MainUI/UserInfo", std::move(currencyBar));
}

void HomeManager::Start() {
  auto& user = UserConfig::Instance();
  auto* config = RemoteConfigStore::Instance();
  int levelOpenMap = config ? config->gameConfig.levelOpenMap : 0;
  // With levelOpenMap at 3, level 3 stops here and level 4 goes on; without a config the threshold
  // is 0.
  if (user.LevelPlay() <= levelOpenMap) return;
  // CheckAndCount is tested last because it also moves the day on.
  if (!GameData::I() || !DailyReward::CheckAndCount(UserConfig::Instance())) return;
  if (auto* canvas = CanvasManager::Instance()) canvas->Push("Popups/DailyRewardPopup");
}

}  // namespace game::balloon
