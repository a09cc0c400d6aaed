#include "modes/balloon/HomeManager.h"

#include "engine/core/World.h"
#include "shell/CanvasManager.h"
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
  if (user.LevelPlay() <= levelOpenMap) return;
  GameData* data = GameData::I();
  if (!data) return;
  int d = data->IndexOfDayDaily();
  int c = data->DayClamReward();
  int t = user.Today();
  if (d >= kWeekDays) {
    if (c >= t) return;
    user.IsNewDay = 1;
    data->SetIndexOfDayDaily(d + 1);
    data->SetDayClamReward(t);
    return;
  }
  if (c >= t && d != 0) return;
  if (auto* canvas = CanvasManager::Instance()) canvas->Push("Popups/DailyRewardPopup");
  user.IsNewDay = 1;
}

}  // namespace game::balloon
