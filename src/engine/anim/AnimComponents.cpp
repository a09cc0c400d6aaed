// The component types the animation library offers to templates.
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<SkeletonAnimation>("SkeletonAnimation");
  registry.Register<Animator>("Animator");
}

}  // namespace engine
