// Every service the program installs into its world, in the order the frame loop needs them.
#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

namespace app {

void InstallServices(engine::World& world, const AppOptions& options) {
  engine::RegisterPhysicsComponents(world.registry());
  world.AddSystem<engine::PhysicsWorld>(world).SetDebugDraw(options.debugPhysics);
}

}  // namespace app
