#pragma once
// Registers the small audio components templates may place (button clicks and settings
// toggles, footsteps on skeleton events).

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterAudioComponents(engine::ComponentRegistry& registry);
}
