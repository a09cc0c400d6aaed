/*
 * Moves the stored progress on after a win, picks what the player sees next, and hides
 * collectables at level start. AdvanceProgress has to run before the result steps, because they
 * compare against a LevelPlay that has already been raised.
 */
#include "shell/LevelWin.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "shell/CanvasManager.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "shell/eModeGame.h"

namespace game {

void LevelWin::AdvanceProgress(engine::World&) {
  auto& user = UserConfig::Instance();
  // Only a win on the level just past the unlocked count raises it: level 8 with 7 unlocked makes
  // it 8, while a replay of level 5 leaves it at 7.
  if (user.LevelPlay() - user.LevelPlayUnlocked() == 1)
    user.LevelPlayUnlocked.Set(user.LevelPlayUnlocked() + 1);
  TrackingManager::Track("lv_com_" + std::to_string(user.LevelPlay()));
  user.LevelPlay.Set(user.LevelPlay() + 1);
  user.IsNewLevel.Set(0);
}

void LevelWin::ShowResultOrContinue(engine::World& world) {
  auto& user = UserConfig::Instance();
  auto* config = RemoteConfigStore::Instance();
  int mergeLevel = config ? config->gameConfig.mergeLevel : 0;
  // LevelPlay already names the next level here. With mergeLevel 3, winning level 2 gives 3 and
  // play continues, while winning level 3 gives 4 and shows the result. Without a configuration
  // the limit is 0.
  if (mergeLevel < user.LevelPlay()) {
    ShowResult(world);
    return;
  }
  user.SkinProgress.Set(user.SkinProgress() + 1);
  if (auto* transition = TransitionMenu::Instance())
    transition->Fade(eTypeTransition::ToIngame, true);
}

void LevelWin::ShowResult(engine::World&) {
  auto& user = UserConfig::Instance();
  auto* canvas = CanvasManager::Instance();
  if (!canvas) return;
  const auto* config = RemoteConfigStore::Instance();
  bool lottery = false;
  if (config) {
    const auto& listed = config->lotteryConfig.LevelShowLottery;
    // The list is matched against the raised LevelPlay, so a win on level 4 looks for 5.
    lottery = std::find(listed.begin(), listed.end(), user.LevelPlay()) != listed.end();
  }
  if (lottery) {
    canvas->Push("Popups/LotteryPopup");
    return;
  }
  Params params;
  params.Add(user.LevelPlay() < user.BestLevelPlay());
  params.Add(false);
  canvas->Push("Popups/WinPopup", std::move(params));
}

void LevelWin::PrepareCollectables(const std::vector<Collectable>& items,
                                   std::map<int, engine::Ref<engine::GameObject>>& byId) {
  auto& user = UserConfig::Instance();
  // A replay returns before byId is cleared, so the caller's map keeps what it held.
  if (user.LevelPlay() < user.BestLevelPlay()) {
    for (const Collectable& c : items)
      if (c.item) c.item->SetActive(false);
    return;
  }
  byId.clear();
  // Null items are left out, and if two items share an id the later one takes the entry.
  for (const Collectable& c : items)
    if (c.item) byId[c.id] = c.item;
  for (int id : user.ItemCollected) {
    auto it = byId.find(id);
    if (it != byId.end())
      if (auto* item = it->second.Get()) item->SetActive(false);
  }
}

}  // namespace game
