#pragma once
// Registers the canvas component types so templates can place them.

namespace engine {
class ComponentRegistry;
void RegisterCanvasComponents(ComponentRegistry& registry);
}  // namespace engine
