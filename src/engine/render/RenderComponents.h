#pragma once
// Registers the rendering components (Camera, SpriteRenderer, ...) for templates.

namespace engine {

class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
