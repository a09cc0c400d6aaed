/*
 * Checks a chosen level against the loaded sequence before storing it and fading into play.
 */
#include "ui/CampaignStart.h"

#include "shell/GameManager.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ToastMgr.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"

namespace game {

// Without a config store the length is 0, so StartCampaignLevel refuses every level.
int CampaignLength() {
  auto* rc = RemoteConfigStore::Instance();
  return rc ? static_cast<int>(rc->levelConfig.Lv.size()) : 0;
}

bool StartCampaignLevel(int level, const std::string& refusal) {
  if (level < 1 || level > CampaignLength()) {
    ToastMgr::Show(refusal);
    return false;
  }
  // Stored before the fade, since the scene is chosen from this level's entry.
  UserConfig::Instance().LevelPlay.Set(level);
  if (auto* gm = GameManager::Instance()) gm->isTest = false;
  if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToIngame, true);
  return true;
}

}  // namespace game
