#pragma once
// Registers the kit's components (FollowCamera, PathMover, BeamLaser, WaterBody, PathTerrain)
// for templates.

namespace engine {

class ComponentRegistry;
void RegisterKitComponents(ComponentRegistry& registry);

}  // namespace engine
