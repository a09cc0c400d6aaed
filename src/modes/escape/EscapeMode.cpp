#include "modes/escape/EscapeMode.h"

#include <any>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "modes/escape/BoxBreak.h"
#include "modes/escape/CharacterAnimator.h"
#include "modes/escape/CircleCastChecker.h"
#include "modes/escape/GoalFlag.h"
#include "modes/escape/Ladder.h"
#include "modes/escape/LarvaUnit.h"
#include "modes/escape/LevelController.h"
#include "modes/escape/PrisonMovement.h"
#include "modes/escape/RaycastChecker.h"
#include "modes/escape/Switch.h"
#include "modes/escape/Teleport.h"
#include "modes/escape/TriggerMovement.h"
#include "modes/escape/TunnelixManager.h"
#include "modes/escape/WindZone.h"
#include "shell/CameraManager.h"
#include "shell/LevelHandOvers.h"

namespace game::escape {

void RegisterEscapeComponents(engine::ComponentRegistry& r) {
  r.Register<TunnelixManager>("TunnelixManager");
  r.Register<LevelController>("LevelController");
  r.Register<PrisonMovement>("PrisonMovement");
  r.Register<CharacterAnimator>("CharacterAnimator");
  r.Register<RaycastChecker>("RaycastChecker");
  r.Register<CircleCastChecker>("CircleCastChecker");
  r.Register<TriggerMovement>("TriggerMovement");
  r.Register<Ladder>("Ladder");
  r.Register<Teleport>("Teleport");
  r.Register<WindZone>("WindZone");
  r.Register<Switch>("Switch");
  r.Register<BoxBreak>("BoxBreak");
  r.Register<LarvaUnit>("LarvaUnit");
  r.Register<GoalFlag>("GoalFlag");
}

void InstallEscapeMode(engine::World& world) {
  RegisterEscapeComponents(world.registry());
  LevelHandOvers::Of(world).Set(eModeGame::Tunnelix, [](engine::GameObject& level) -> std::any {
    auto* controller = level.GetComponent<LevelController>();
    if (auto* camera = CameraManager::Instance())
      camera->OnStartLevelTunnelix(controller ? controller->characterTarget.Get() : nullptr);
    return {};
  });
}

}  // namespace game::escape
