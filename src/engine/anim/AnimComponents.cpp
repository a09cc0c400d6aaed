// The component types the animation library offers to templates.
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<SkeletonAnimation>("SkeletonAnimation");
  registry.Register<Animator>("Animator");
  registry.Register<SkeletonGraphic>("SkeletonGraphic");
}

}  // namespace engine
