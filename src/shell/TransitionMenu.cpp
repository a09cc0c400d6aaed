#include "shell/TransitionMenu.h"

#include "engine/core/Debug.h"
#include "shell/LevelEntry.h"
#include "shell/RemoteConfigStore.h"
#include "shell/SceneLoadManager.h"
#include "shell/UserConfig.h"

namespace game {

int TransitionMenu::SceneForCurrentEntry() {
  auto* rc = RemoteConfigStore::Instance();
  int index = UserConfig::Instance().LevelPlay() - 1;
  if (!rc || index < 0 || static_cast<size_t>(index) >= rc->levelConfig.Lv.size()) return -1;
  auto entry = LevelEntry::Parse(rc->levelConfig.Lv[static_cast<size_t>(index)]);
  return entry ? entry->mode : -1;
}

void TransitionMenu::Fade(eTypeTransition, bool) {
  int scene = SceneForCurrentEntry();
  if (scene < 0) {
    engine::Debug::LogError("TransitionMenu: no campaign entry for LevelPlay " +
                            std::to_string(UserConfig::Instance().LevelPlay()));
    return;
  }
  if (auto* loader = SceneLoadManager::Instance()) loader->LoadSceneIndex(scene);
}

}  // namespace game
