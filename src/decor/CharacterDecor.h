#pragma once
// A passer-by: walks a street at one unit a second in a random outfit, turns at corners
// (PoinDirection) and leaves at an end point (a trigger tagged "PointEndDecor") with a puff and
// a pop, except at the silent end named "PointEnd". Walkers do not collide with anything; the
// corners and ends they pass are found by point tests, so no physics body is needed.

#include <vector>

#include "decor/PoinDirection.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace game::decor {

class CharacterDecor : public engine::Component {
 public:
  static constexpr float kSpeed = 1;
  static constexpr int kOutfits = 25;  // "0".."24"
  static constexpr const char* kEndTag = "PointEndDecor";
  static constexpr const char* kSilentEnd = "PointEnd";

  engine::Ref<engine::Transform> anchorFX;  // where the leaving puff goes
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  Direct currentDirect = Direct::left;

  // Starts a walk in a direction, in a random outfit.
  void Init(Direct direction);
  void Update() override;
  // What passing a corner or an end does (called for each one the walker enters).
  void Enter(engine::GameObject& trigger);
  const std::string& outfit() const { return outfit_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("anchorFX", &CharacterDecor::anchorFX);
    b.Field("skeletonAnimation", &CharacterDecor::skeletonAnimation);
  }

 private:
  void Face(Direct d);
  void Leave(engine::GameObject& end);

  std::vector<engine::Ref<engine::Collider2D>> inside_;  // triggers the walker stands in
  std::string outfit_;
  bool walking_ = false;
};

}  // namespace game::decor
