#pragma once
// Registers the physics component types with a world's component registry, so templates
// can author bodies, colliders, joints and constant forces.

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
