#include "modes/escape/GoalFlag.h"

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "modes/escape/PrisonMovement.h"
#include "modes/escape/TunnelixManager.h"
#include "shell/CameraManager.h"
#include "shell/EventVariables.h"

namespace game::escape {

void GoalFlag::InteractCharacter(PrisonMovement& player) {
  auto* manager = TunnelixManager::Instance();
  if (!manager || player.boarding()) return;
  manager->RemoveCharacter(&player.transform(), false);
  auto* bus = world().Get<engine::EventBus>();
  if (bus) bus->Emit(EventVariables::ResetTargetCamera);
  player.ClimbCar();
  if (!manager->characters.empty()) return;
  if (bus) bus->Emit(EventVariables::DisableControl);
  if (auto* camera = CameraManager::Instance()) camera->SetTargetFollow(&transform());
  manager->WinGame();
}

}  // namespace game::escape
