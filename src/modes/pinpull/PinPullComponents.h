#pragma once
// Registers the pull-the-pin mode's component types so level and scene templates can place
// them.

namespace engine {
class ComponentRegistry;
}

namespace game::pinpull {
void RegisterPinPullComponents(engine::ComponentRegistry& registry);
}
