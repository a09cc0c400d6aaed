/*
 * Moves the stored campaign position on and works out where areas open. Positions count from 1, so
 * entry i of a level list is level i + 1. Skip builds on Advance, except for an inserted race,
 * which leaves the position alone.
 */
#include "shell/CampaignProgress.h"

#include <string>

#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"

namespace game::CampaignProgress {

std::vector<int> AreaOpenings(const std::vector<LevelEntry>& campaign, int levelOpenMap) {
  std::vector<int> out;
  for (size_t i = 0; i < campaign.size(); ++i) {
    // Backgrounds 1, 1, 2, 2, 1 with levelOpenMap 1 give 1, 3, 5: a background that returns later
    // opens another area.
    if (i > 0 && campaign[i].background == campaign[i - 1].background) continue;
    out.push_back(i == 0 ? levelOpenMap : static_cast<int>(i) + 1);
  }
  return out;
}

int Length() {
  auto* rc = RemoteConfigStore::Instance();
  return rc ? static_cast<int>(rc->levelConfig.Lv.size()) : 0;
}

bool Finished(const UserConfig& user) { return user.LevelPlay() > Length(); }

void Advance(UserConfig& user) {
  user.ClearAllItemCollected();
  // Compared before LevelPlay moves. At level 8 with 7 unlocked both rise, to 9 and 8; replaying
  // level 3 leaves the 7 alone.
  if (user.LevelPlay() - user.LevelPlayUnlocked() == 1)
    user.LevelPlayUnlocked.Set(user.LevelPlayUnlocked() + 1);
  user.LevelPlay.Set(user.LevelPlay() + 1);
  user.IsNewLevel.Set(0);
}

void AdvanceModeCounter(UserConfig& user, eModeGame mode) {
  switch (mode) {
    case eModeGame::Brevik:
      user.LevelBrevik.Set(user.LevelBrevik() + 1);
      break;
    case eModeGame::Tunnelix:
      user.LevelEscape.Set(user.LevelEscape() + 1);
      break;
    case eModeGame::PullThePin:
      user.LevelPullThePin.Set(user.LevelPullThePin() + 1);
      break;
    default:
      break;
  }
}

void Skip(UserConfig& user, eModeGame playedMode, bool insertedRace) {
  if (insertedRace) {
    user.ClearAllItemCollected();
    user.LevelRacing.Set(user.LevelRacing() + 1);
    user.IsNewLevel.Set(0);
    TrackingManager::Track("lv_com_" + std::to_string(user.LevelPlay()));
    return;
  }
  Advance(user);
  // Read after Advance, so skipping level 8 sends "lv_com_9".
  TrackingManager::Track("lv_com_" + std::to_string(user.LevelPlay()));
  AdvanceModeCounter(user, playedMode);
}

}  // namespace game::CampaignProgress
