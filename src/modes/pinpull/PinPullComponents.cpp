/*
 * Fills a component registry with the pin-pull mode's types, each under a string equal to its
 * class name. The skins and rewards registrations run first on the same registry, so one call
 * brings in what the mode depends on as well. The registry belongs to the caller and nothing is
 * kept here, so each registry that should know these types needs its own call.
 */
#include "modes/pinpull/PinPullComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/kit/BeamLaser.h"
#include "engine/kit/PathMover.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/pinpull/BalloonPinPull.h"
#include "modes/pinpull/Bow.h"
#include "modes/pinpull/CameraPinPullController.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/ChestIngamePinPullController.h"
#include "modes/pinpull/CoinIngamePinPull.h"
#include "modes/pinpull/DynamitePinPullController.h"
#include "modes/pinpull/FireController.h"
#include "modes/pinpull/FireExtinguisher.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/GasController.h"
#include "modes/pinpull/Hazards.h"
#include "modes/pinpull/ItemPinPullController.h"
#include "modes/pinpull/KeyInGamePinPull.h"
#include "modes/pinpull/Lasers.h"
#include "modes/pinpull/LavaController.h"
#include "modes/pinpull/LevelPart.h"
#include "modes/pinpull/LevelPinPullController.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/LeverPulllBase.h"
#include "modes/pinpull/LiquidFiller.h"
#include "modes/pinpull/PetEnemy.h"
#include "modes/pinpull/PinPart.h"
#include "modes/pinpull/PinPullMenu.h"
#include "modes/pinpull/PoliceEnemy.h"
#include "modes/pinpull/Rope.h"
#include "modes/pinpull/StickBarrier.h"
#include "modes/pinpull/StickBarrierMoveTrackController.h"
#include "modes/pinpull/TouchManager.h"
#include "modes/pinpull/TriggerAttackPlayer.h"
#include "modes/pinpull/TriggerPlayerMove.h"
#include "modes/pinpull/WaterController.h"
#include "rewards/RewardsComponents.h"
#include "shell/CharacterAnimationController.h"
#include "skins/SkinsComponents.h"

namespace game::pinpull {

// The strings are separate from the types as far as the compiler is concerned: renaming a class
// leaves its registered name unchanged, and a mistyped string still builds. Change the two
// together, and remember that anything looking a component up by its old name has to follow.
void RegisterPinPullComponents(engine::ComponentRegistry& r) {
  // The hero wears the player's skin.
  skins::RegisterSkinsComponents(r);
  // Its win flow opens the lottery.
  rewards::RegisterRewardsComponents(r);
  r.Register<GamePinPullManager>("GamePinPullManager");
  // Its Reflect lists only levelSpawn and winType. The counters and flags are run-time state,
  // filled from the level's controller on each spawn.
  r.Register<LevelPinPullManager>("LevelPinPullManager");
  // The counts, hero and optional objects a level supplies are reflected fields of this type;
  // itemCollecteds is left out of its Reflect.
  r.Register<LevelPinPullController>("LevelPinPullController");
  r.Register<CameraPinPullController>("CameraPinPullController");
  r.Register<TriggerPlayerMove>("TriggerPlayerMove");
  r.Register<TouchManager>("TouchManager");
  r.Register<WaterController>("WaterController");
  r.Register<LavaController>("LavaController");
  r.Register<GasController>("GasController");
  r.Register<FireController>("FireController");
  r.Register<FireExtinguisher>("FireExtinguisher");
  // Besides its fields, this type's Reflect hands over a check that runs Problem, so bad values
  // can be reported by field name. PinPart does the same.
  r.Register<LiquidFiller>("LiquidFiller");
  r.Register<Rope>("Rope");
  r.Register<LevelPart>("LevelPart");
  r.Register<PinPart>("PinPart");
  r.Register<ElectricBox>("ElectricBox");
  r.Register<SpikeController>("SpikeController");
  r.Register<FallObstaclePinPullController>("FallObstaclePinPullController");
  r.Register<DynamitePinPullController>("DynamitePinPullController");
  r.Register<Arrow>("Arrow");
  r.Register<ArrowMovementController>("ArrowMovementController");
  r.Register<LaserPinPull>("LaserPinPull");
  r.Register<LaserDetectPinPull>("LaserDetectPinPull");
  r.Register<AutoLaserPinPull>("AutoLaserPinPull");
  r.Register<LaserAutoShoot>("LaserAutoShoot");
  r.Register<KeyInGamePinPull>("KeyInGamePinPull");
  r.Register<StickBarrier>("StickBarrier");
  r.Register<StickBarrierMoveTrackController>("StickBarrierMoveTrackController");
  // The odd spelling with three l's is part of the registered name too.
  r.Register<LeverPulllBase>("LeverPulllBase");
  r.Register<CharacterPinPullBase>("CharacterPinPullBase");
  // The base class EnemyPinPullBase has no entry of its own here; PetEnemy's Reflect passes the
  // base's fields on.
  r.Register<PetEnemy>("PetEnemy");
  r.Register<PoliceEnemy>("PoliceEnemy");
  r.Register<TriggerAttackPlayer>("TriggerAttackPlayer");
  r.Register<CoinIngamePinPull>("CoinIngamePinPull");
  r.Register<ItemPinPullController>("ItemPinPullController");
  r.Register<ChestIngamePinPullController>("ChestIngamePinPullController");
  r.Register<BalloonPinPull>("BalloonPinPull");
  r.Register<PinPullMenu>("PinPullMenu");
}

}  // namespace game::pinpull
