#pragma once
#include "engine/core/ComponentRegistry.h"

namespace engine {
// Registers SkeletonAnimation and Animator for templates.
void RegisterAnimComponents(ComponentRegistry& registry);
}  // namespace engine
