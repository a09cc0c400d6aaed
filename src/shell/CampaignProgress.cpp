#include "shell/CampaignProgress.h"

#include <string>

#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"

namespace game::CampaignProgress {

int Length() {
  auto* rc = RemoteConfigStore::Instance();
  return rc ? static_cast<int>(rc->levelConfig.Lv.size()) : 0;
}

bool Finished(const UserConfig& user) { return user.LevelPlay() > Length(); }

void Advance(UserConfig& user) {
  user.ClearAllItemCollected();
  if (user.LevelPlay() - user.LevelPlayUnlocked() == 1)
    user.SetLevelPlayUnlocked(user.LevelPlayUnlocked() + 1);
  user.SetLevelPlay(user.LevelPlay() + 1);
  user.SetIsNewLevel(0);
}

void AdvanceModeCounter(UserConfig& user, eModeGame mode) {
  switch (mode) {
    case eModeGame::Brevik:
      user.SetLevelBrevik(user.LevelBrevik() + 1);
      break;
    case eModeGame::Tunnelix:
      user.SetLevelEscape(user.LevelEscape() + 1);
      break;
    case eModeGame::PullThePin:
      user.SetLevelPullThePin(user.LevelPullThePin() + 1);
      break;
    default:
      break;
  }
}

void Skip(UserConfig& user, eModeGame playedMode, bool insertedRace) {
  if (insertedRace) {
    user.ClearAllItemCollected();
    user.SetLevelRacing(user.LevelRacing() + 1);
    user.SetIsNewLevel(0);
    TrackingManager::Track("lv_com_" + std::to_string(user.LevelPlay()));
    return;
  }
  Advance(user);
  TrackingManager::Track("lv_com_" + std::to_string(user.LevelPlay()));
  AdvanceModeCounter(user, playedMode);
}

}  // namespace game::CampaignProgress
