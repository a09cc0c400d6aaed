/*
 * Builds a ready-to-step world in two stages. The first registers the component types and adds the
 * systems; the second creates the managers and the touch object, instantiates a numbered level
 * from its template and starts it. The city benchmark takes only the first stage and adds its own
 * services on top. The caller owns the world returned, and no frame has been stepped in it yet.
 */
#pragma once
// A headless world playing a shipped pull-the-pin level with the mode's managers: the yardstick
// the other modes' level benchmarks are compared with.
#include <memory>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/kit/KitComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullController.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullComponents.h"
#include "modes/pinpull/TouchManager.h"
#include "shell/EventID.h"
#include "shell/ShellComponents.h"

// A world with the services and components a pull-the-pin scene needs, and nothing placed.
inline std::unique_ptr<engine::World> PinPullServicesWorld() {
  auto world = std::make_unique<engine::World>();
  // Registration comes before any Instantiate, since templates name their components by type
  // string.
  engine::RegisterPhysicsComponents(world->registry());
  engine::RegisterRenderComponents(world->registry());
  engine::RegisterAnimComponents(world->registry());
  engine::RegisterKitComponents(world->registry());
  game::RegisterShellComponents(world->registry());
  game::pinpull::RegisterPinPullComponents(world->registry());
  world->AddSystem<engine::Input>();
  world->AddSystem<engine::PhysicsWorld>(*world);
  world->AddSystem<engine::EventBus>();
  world->AddSystem<game::EventDispatcher>();
  return world;
}

inline std::unique_ptr<engine::World> PinPullLevelWorld(int level) {
  auto world = PinPullServicesWorld();
  auto& managers = world->CreateGameObject("Managers");
  auto& game = managers.AddComponent<game::pinpull::GamePinPullManager>();
  auto& levelManager = managers.AddComponent<game::pinpull::LevelPinPullManager>();
  world->CreateGameObject("Touch").AddComponent<game::pinpull::TouchManager>();
  engine::GameObject* root = world->Instantiate("PinPullLevels/Level_" + std::to_string(level));
  // InitLevel takes no arguments, so the level root has to be in levelSpawn before the call.
  levelManager.levelSpawn = root;
  game.InitLevel();
  return world;
}
