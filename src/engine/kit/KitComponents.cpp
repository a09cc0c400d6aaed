/*
 * Binds each kit component type to the string the registry knows it by; changing a string changes
 * the name under which that type is registered.
 */
#include "engine/kit/KitComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/kit/BeamLaser.h"
#include "engine/kit/FollowCamera.h"
#include "engine/kit/PathMover.h"
#include "engine/kit/PathTerrain.h"
#include "engine/kit/WaterBody.h"

namespace engine {

void RegisterKitComponents(ComponentRegistry& registry) {
  registry.Register<FollowCamera>("FollowCamera");
  registry.Register<PathMover>("PathMover");
  registry.Register<BeamLaser>("BeamLaser");
  registry.Register<WaterBody>("WaterBody");
  registry.Register<PathTerrain>("PathTerrain");
}

}  // namespace engine
