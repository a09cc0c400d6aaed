#pragma once
// Registers the small components of the audio and platform services that templates may place:
// button clicks and settings toggles, footsteps on skeleton events, and the buttons of the
// consent and review popups.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterShellPlatformComponents(engine::ComponentRegistry& registry);
}
