#pragma once
// Installs the pull-the-pin mode into a world: its component types, and how the level loader
// hands a freshly placed level to the mode's managers.

namespace engine {
class World;
}

namespace game::pinpull {
void InstallPinPullMode(engine::World& world);
}
