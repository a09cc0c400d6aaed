#include "shell/TransitionMenu.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "shell/GameManager.h"
#include "shell/LevelEntry.h"
#include "shell/RemoteConfigStore.h"
#include "shell/SceneLoadManager.h"
#include "shell/UserConfig.h"

namespace game {

int TransitionMenu::SceneForCurrentEntry() {
  auto* rc = RemoteConfigStore::Instance();
  if (!rc || rc->levelConfig.Lv.empty()) return -1;
  const auto& lv = rc->levelConfig.Lv;
  // Past the last entry the last entry's scene opens, and its loader says every level is played.
  int index =
      std::clamp(UserConfig::Instance().LevelPlay() - 1, 0, static_cast<int>(lv.size()) - 1);
  auto entry = LevelEntry::Parse(lv[static_cast<size_t>(index)]);
  auto playable = [](int mode) {
    return mode >= static_cast<int>(eModeGame::Brevik) &&
           mode <= static_cast<int>(eModeGame::Racing);
  };
  if (entry && playable(entry->mode)) return entry->mode;
  // An entry that cannot be read: the current scene's loader says so and offers the skip.
  auto* gm = GameManager::Instance();
  int current = gm ? static_cast<int>(gm->currentModeGame) : 0;
  return playable(current) ? current : static_cast<int>(eModeGame::PullThePin);
}

bool TransitionMenu::HasSeparateHome() {
  auto* rc = RemoteConfigStore::Instance();
  return rc && rc->homeConfig.canGoHome;
}

void TransitionMenu::Fade(eTypeTransition kind, bool isNewLevel) {
  lastKind = kind;
  lastNewLevel = isNewLevel;
  ++fadeCount;
  if (kind == eTypeTransition::ToHome && HasSeparateHome()) {
    if (auto* loader = SceneLoadManager::Instance()) loader->LoadSceneHome();
    return;
  }
  int scene = SceneForCurrentEntry();
  if (scene < 0) {
    engine::Debug::LogError("TransitionMenu: no campaign entry for LevelPlay " +
                            std::to_string(UserConfig::Instance().LevelPlay()));
    return;
  }
  if (auto* loader = SceneLoadManager::Instance()) loader->LoadSceneIndex(scene);
}

}  // namespace game
