/*
 * Steps the registered skeletons and animators, shares loaded skeleton data and writes colours
 * into objects through a list of bindings. Add and Remove keep the two lists that UpdateAnimators
 * walks; these hold Refs, so an object destroyed without Remove is skipped and later swept out.
 * LoadSkeleton answers from its caches, good results and failures alike, before it reads a file.
 */
#include "engine/anim/AnimationService.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

AnimationService& AnimationService::Of(World& world) {
  if (auto* s = world.Get<AnimationService>()) return *s;
  return world.AddSystem<AnimationService>(world);
}

AnimationService::AnimationService(World& world) : world_(world) {
  // What state animators can fade: skeletons, sprites, UI graphics and canvas groups.
  AddColorBinding([](GameObject& go, Color color, float alpha, bool alphaOnly) {
    auto* s = go.GetComponent<SkeletonAnimation>();
    if (!s) return false;
    if (alphaOnly)
      s->SetAlpha(alpha);
    else
      s->SetColor(color);
    return true;
  });
  AddColorBinding([](GameObject& go, Color color, float alpha, bool alphaOnly) {
    auto* s = go.GetComponent<SpriteRenderer>();
    if (!s) return false;
    // An alpha-only write keeps the sprite's own red, green and blue.
    if (alphaOnly)
      s->color.a = alpha;
    else
      s->color = color;
    return true;
  });
  AddColorBinding([](GameObject& go, Color color, float alpha, bool alphaOnly) {
    bool any = false;
    // Reaches each graphic on the object, not just the first.
    for (Graphic* g : go.GetComponents<Graphic>()) {
      if (alphaOnly)
        g->SetAlpha(alpha);
      else
        g->SetColor(color);
      any = true;
    }
    return any;
  });
  AddColorBinding([](GameObject& go, Color, float alpha, bool alphaOnly) {
    auto* g = go.GetComponent<CanvasGroup>();
    // A canvas group takes no colour here, so a full colour request is declined and only
    // alpha-only ones reach it.
    if (!g || !alphaOnly) return false;
    g->SetAlpha(alpha);
    return true;
  });
}

void AnimationService::ApplyColor(GameObject& go, Color color, float alpha, bool alphaOnly) {
  // The bindings' results are ignored and none ends the loop, so an object with both a sprite and
  // a canvas group gets its alpha written to both.
  for (auto& b : colorBindings_) b(go, color, alpha, alphaOnly);
}

Result<std::shared_ptr<const SkeletonData>> AnimationService::LoadSkeleton(
    std::string_view resourcePath) {
  std::string key(resourcePath);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (auto it = failed_.find(key); it != failed_.end()) return it->second;
  auto r = SkeletonData::Load(world_.resources(), resourcePath);
  if (!r) {
    failed_.emplace(key, r.error());
    return r.error();
  }
  cache_[key] = r.value();
  return r.value();
}

void AnimationService::Add(SkeletonAnimation& s) { skeletons_.emplace_back(&s); }
void AnimationService::Remove(SkeletonAnimation& s) {
  // Dead entries go out in the same pass as s.
  std::erase_if(skeletons_, [&s](const Ref<SkeletonAnimation>& r) { return !r || r.Get() == &s; });
}
void AnimationService::Add(Animator& a) { animators_.emplace_back(&a); }
void AnimationService::Remove(Animator& a) {
  std::erase_if(animators_, [&a](const Ref<Animator>& r) { return !r || r.Get() == &a; });
}

void AnimationService::UpdateAnimators(World&, float dt, float unscaledDt) {
  // Callbacks may enable, disable or destroy skeletons: walk a copy and re-check each one.
  // The copies are members so that their capacity stays from frame to frame.
  skeletonWalk_.assign(skeletons_.begin(), skeletons_.end());
  for (auto& ref : skeletonWalk_)
    if (SkeletonAnimation* s = ref.Get(); s && s->isActiveAndEnabled()) s->Advance(dt);
  skeletonWalk_.clear();
  // Copied only after the skeletons have run, so an animator registered by a skeleton callback
  // advances in this same frame, while a skeleton added there waits for the next.
  animatorWalk_.assign(animators_.begin(), animators_.end());
  for (auto& ref : animatorWalk_)
    if (Animator* a = ref.Get(); a && a->isActiveAndEnabled())
      a->Advance(a->unscaledTime ? unscaledDt : dt);
  animatorWalk_.clear();
  std::erase_if(skeletons_, [](const Ref<SkeletonAnimation>& r) { return !r; });
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
