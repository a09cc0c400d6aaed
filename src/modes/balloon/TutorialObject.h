#pragma once
// A tutorial hand over a touch item: it shows the gesture of its type (its animator's clip of
// that name), taps with its finger at the clip's events, goes when the player touches the item
// and, a second later, hands over to the next hand of the chain.

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "modes/balloon/BalloonTypes.h"

namespace game::balloon {

class TutorialObject : public engine::Component {
 public:
  static constexpr float kNextDelay = 1.0f;

  engine::Ref<TutorialObject> nextTutorial;
  eTypeTutorial typeTutorial = eTypeTutorial::Hand_Click;
  engine::Ref<engine::Animator> handAnimator;
  engine::Ref<engine::SkeletonAnimation> handSkeleton;
  bool playOnStart = true;

  void Awake() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  // Shows the hand playing its gesture.
  void Activate();
  void PointDown();
  void PointUp();
  void PointClick();
  // The player touched the item: the hand goes, and the next one comes a second later.
  void Done();

  template <class B>
  static void Reflect(B& b) {
    b.Field("nextTutorial", &TutorialObject::nextTutorial);
    b.Field("eTypeTutorial", &TutorialObject::typeTutorial);
    b.Field("handAnimator", &TutorialObject::handAnimator);
    b.Field("handSkeleton", &TutorialObject::handSkeleton);
    b.Field("playOnStart", &TutorialObject::playOnStart);
  }

 private:
  void OnHandEvent(const std::string& name);
};

}  // namespace game::balloon
