/*
 * Ties the component name "AdOverlay" to its type in the given registry.
 */
#include "engine/platform/PlatformComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/platform/AdOverlay.h"

namespace engine {

void RegisterPlatformComponents(ComponentRegistry& r) { r.Register<AdOverlay>("AdOverlay"); }

}  // namespace engine
