// The component types the core itself offers to templates.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/PersistentRoot.h"

namespace engine {

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Register<PersistentRoot>("PersistentRoot");
}

}  // namespace engine
