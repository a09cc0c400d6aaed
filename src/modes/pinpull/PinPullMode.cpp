#include "modes/pinpull/PinPullMode.h"

#include <any>

#include "engine/core/World.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullComponents.h"
#include "shell/LevelHandOvers.h"

namespace game::pinpull {

void InstallPinPullMode(engine::World& world) {
  RegisterPinPullComponents(world.registry());
  LevelHandOvers::Of(world).Set(eModeGame::PullThePin, [](engine::GameObject& level) -> std::any {
    auto* levelManager = LevelPinPullManager::Instance();
    auto* game = GamePinPullManager::Instance();
    if (levelManager) levelManager->levelSpawn = &level;
    if (game) game->InitLevel();
    // The loader runs the spawn bookkeeping a second time; both read the same level.
    if (levelManager && game) levelManager->SpawnLevel(game->currentLevel);
    return {};
  });
}

}  // namespace game::pinpull
