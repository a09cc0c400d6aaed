/*
 * Registers the escape mode's components with a world and connects its levels to the camera.
 * InstallEscapeMode fills the world's registry first, then stores a hand-over under
 * eModeGame::Tunnelix; when that callback receives a level object, it passes the level's target to
 * the camera manager.
 */
#include "modes/escape/EscapeMode.h"

#include <any>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "modes/escape/ActiveItem.h"
#include "modes/escape/Barrier.h"
#include "modes/escape/Bomb.h"
#include "modes/escape/BoxBreak.h"
#include "modes/escape/BoxDamage.h"
#include "modes/escape/CanvasAdapter.h"
#include "modes/escape/CarSkinChanger.h"
#include "modes/escape/CharacterAnimator.h"
#include "modes/escape/CircleCastChecker.h"
#include "modes/escape/DoorFreeCharacter.h"
#include "modes/escape/Fire.h"
#include "modes/escape/GasMask.h"
#include "modes/escape/GoalFlag.h"
#include "modes/escape/GroundBreak.h"
#include "modes/escape/Ladder.h"
#include "modes/escape/LaserTunnelix.h"
#include "modes/escape/LevelController.h"
#include "modes/escape/LiquidUnit.h"
#include "modes/escape/PlatformMovement.h"
#include "modes/escape/PrisonMovement.h"
#include "modes/escape/RaycastChecker.h"
#include "modes/escape/Switch.h"
#include "modes/escape/Teleport.h"
#include "modes/escape/TriggerMovement.h"
#include "modes/escape/TunnelixManager.h"
#include "modes/escape/TunnelixMenu.h"
#include "modes/escape/WindZone.h"
#include "shell/CameraManager.h"
#include "shell/LevelHandOvers.h"

namespace game::escape {

// Each string is the key its component type is registered under. It is independent of the C++
// class name, so renaming a class doesn't change the key, while editing the string does, for
// anything that looks the type up by it.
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
  r.Register<WaterUnit>("WaterUnit");
  r.Register<Barrier>("Barrier");
  r.Register<PlatformMovement>("PlatformMovement");
  r.Register<Bomb>("Bomb");
  r.Register<GroundBreak>("GroundBreak");
  r.Register<BoxDamage>("BoxDamage");
  r.Register<Fire>("Fire");
  r.Register<GasMask>("GasMask");
  r.Register<LaserTunnelix>("LaserTunnelix");
  r.Register<ActiveItem>("ActiveItem");
  r.Register<DoorFreeCharacter>("DoorFreeCharacter");
  r.Register<CanvasAdapter>("CanvasAdapter");
  r.Register<CarSkinChanger>("CarSkinChanger");
  r.Register<TunnelixMenu>("TunnelixMenu");
}

void InstallEscapeMode(engine::World& world) {
  // The registry belongs to the world passed in, so the registration covers that world.
  RegisterEscapeComponents(world.registry());
  // The callback captures nothing and looks up the controller and camera manager each time it
  // runs, so it holds no reference to an earlier level.
  LevelHandOvers::Of(world).Set(eModeGame::Tunnelix, [](engine::GameObject& level) -> std::any {
    auto* controller = level.GetComponent<LevelController>();
    // Without a camera manager the step is skipped. A level without a LevelController still starts
    // the camera, with a null target.
    if (auto* camera = CameraManager::Instance())
      camera->OnStartLevelTunnelix(controller ? controller->characterTarget.Get() : nullptr);
    // An empty any: this mode hands no value back to the caller.
    return {};
  });
}

}  // namespace game::escape
