/*
 * Prepares a spawned level: Start hides collectibles the player already has, and FindAll counts
 * coins, pins and enemies and finds the hero. Which collectibles are hidden depends on the
 * progress in UserConfig.
 */
#include "modes/pinpull/LevelPinPullController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/CoinIngamePinPull.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/StickBarrier.h"
#include "modes/pinpull/StickBarrierMoveTrackController.h"
#include "shell/UserConfig.h"

namespace game::pinpull {

void LevelPinPullController::Start() {
  auto& user = UserConfig::Instance();
  auto hide = [this](engine::GameObject& item) {
    item.SetActive(false);
    if (chest) chest->SetActive(true);
  };
  // Playing level 3 with a best of 7 hides the whole list, whatever ItemCollected holds.
  if (user.LevelPlay() < user.BestLevelPlay()) {
    // A level played again: its collectibles were taken the first time.
    for (auto& item : temp)
      if (item) hide(*item);
    return;
  }
  itemCollecteds.clear();
  auto* services = Services(world());
  for (auto& item : temp) {
    if (!item || !services || !services->collectibleId) continue;
    // Items without an id are left out and stay visible. If two share an id, the later one
    // replaces the earlier in the map.
    if (auto id = services->collectibleId(*item)) itemCollecteds[*id] = item;
  }
  for (int id : user.ItemCollected) {
    // A stored id with no item in this level is skipped. find() is used because operator[] would
    // add an empty entry.
    auto it = itemCollecteds.find(id);
    if (it != itemCollecteds.end() && it->second) hide(*it->second);
  }
}

void LevelPinPullController::FindAll() {
  // Reset first, since the pin count is built up by increments and a second call would otherwise
  // add to the old total.
  totalCoin = totalStickBarrie = totalEnemy = 0;
  auto& go = gameObject();
  totalCoin = static_cast<int>(go.GetComponentsInChildren<CoinIngamePinPull>(true).size());
  // Only pins that count: one that never counts would keep the level from ever being won.
  for (auto* pin : go.GetComponentsInChildren<StickBarrier>(true))
    if (pin->canApartTotalStick) ++totalStickBarrie;
  for (auto* track : go.GetComponentsInChildren<StickBarrierMoveTrackController>(true))
    if (track->canApartTotalStick) ++totalStickBarrie;
  totalEnemy = static_cast<int>(go.GetComponentsInChildren<EnemyPinPullBase>(true).size());
  for (auto* hero : go.GetComponentsInChildren<CharacterPinPullBase>(true))
    if (hero->gameObject().CompareTag("Player")) {
      // The first hero tagged "Player" wins; if there is none, charBase keeps its previous value.
      charBase = hero;
      break;
    }
}

}  // namespace game::pinpull
