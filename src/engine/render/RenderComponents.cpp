// The component types the rendering service offers to templates.
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

// Pairs each C++ component type with the name the registry knows it by. The name is a separate
// string: renaming a class leaves it as it is, while editing the string changes what templates
// have to write.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<LiquidDrop>("LiquidDrop");
  registry.Register<LiquidRenderer>("LiquidRenderer");
  registry.Register<TextRenderer>("TextRenderer");
}

}  // namespace engine
