#pragma once
// Registers the reward screens' component types so templates can place them.

namespace engine {
class ComponentRegistry;
}

namespace game::rewards {
void RegisterRewardsComponents(engine::ComponentRegistry& registry);
}
