#pragma once
// Registers the platform services' component types (the ad overlay) so templates can place them.

namespace engine {
class ComponentRegistry;
void RegisterPlatformComponents(ComponentRegistry& registry);
}  // namespace engine
