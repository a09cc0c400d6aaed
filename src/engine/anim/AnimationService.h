#pragma once
// Advances the world's skeletons and state animators at the animator step of the frame
// (FrameLoop.h, step 7) and keeps the skeleton data they share, read once per file.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Animator;
class GameObject;
class SkeletonAnimation;

class AnimationService : public Subsystem {
 public:
  // The world's service, installed on first use.
  static AnimationService& Of(World& world);

  // Skeleton data by resource path, cached; a failed read is remembered too (reported every
  // time it is asked, parsed once).
  Result<std::shared_ptr<const SkeletonData>> LoadSkeleton(std::string_view resourcePath);

  void Add(SkeletonAnimation& s);
  void Remove(SkeletonAnimation& s);
  void Add(Animator& a);
  void Remove(Animator& a);

  void UpdateAnimators(World& world, float dt, float unscaledDt) override;

  // Writes a colour, or only an alpha, into what an object shows; returns false when the
  // object has nothing it knows. State animators fade objects through these.
  using ColorBinding = std::function<bool(GameObject&, Color color, float alpha, bool alphaOnly)>;
  void AddColorBinding(ColorBinding binding) { colorBindings_.push_back(std::move(binding)); }
  // Every binding that knows the object gets the colour (a sprite and its outline, ...).
  void ApplyColor(GameObject& go, Color color, float alpha, bool alphaOnly);

  explicit AnimationService(World& world);

 private:
  World& world_;
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache_;
  std::unordered_map<std::string, LoadError> failed_;
  std::vector<Ref<SkeletonAnimation>> skeletons_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<SkeletonAnimation>> skeletonWalk_;  // scratch of UpdateAnimators
  std::vector<Ref<Animator>> animatorWalk_;
  std::vector<ColorBinding> colorBindings_;
};

}  // namespace engine
