/*
 * Runs a chain of hands, one after another. Activate shows a hand and plays its clip, whose events
 * come back through OnHandEvent to move the finger, and Done hides it and schedules the next one's
 * Activate.
 */
#include "modes/balloon/TutorialObject.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game::balloon {

bool TutorialObject::CheckReferences(std::string& field, std::string& message) const {
  // A chain that comes back to a hand would show hands for ever.
  const TutorialObject* t = nextTutorial.Get();
  // The step cap catches loops that never return to this hand, such as A to B to C to B checked
  // from A. It also rejects a chain with more than 65 hands after this one.
  for (int steps = 0; t; t = t->nextTutorial.Get(), ++steps)
    if (t == this || steps > 64) {
      field = "nextTutorial";
      message = "the chain of tutorial hands comes back to this one";
      return false;
    }
  return true;
}

void TutorialObject::Awake() {
  // The lifetime token ties the connection to this component, since the handler captures this.
  if (auto* anim = handAnimator.Get())
    anim->onEvent.Connect([this](const std::string& e) { OnHandEvent(e); }, LifetimeToken());
}

void TutorialObject::OnHandEvent(const std::string& name) {
  if (name == "PointDown") PointDown();
  if (name == "PointUp") PointUp();
  if (name == "PointClick") PointClick();
}

void TutorialObject::Activate() {
  gameObject().SetActive(true);
  if (auto* anim = handAnimator.Get()) anim->Play(NameOf(typeTutorial));
}

void TutorialObject::PointDown() {
  if (auto* s = handSkeleton.Get()) s->SetAnimation(0, "hand_on", false);
}

void TutorialObject::PointUp() {
  if (auto* s = handSkeleton.Get()) s->SetAnimation(0, "hand_off", false);
}

void TutorialObject::PointClick() {
  if (auto* s = handSkeleton.Get()) s->SetAnimation(0, "hand_touch", false);
}

void TutorialObject::Done() {
  gameObject().SetActive(false);
  // Captured by value, so the callback needs nothing from this hand; the reference is resolved
  // again when the delay ends.
  engine::Ref<TutorialObject> next = nextTutorial;
  if (!next) return;
  // This hand is hidden now, so the wait runs in the world rather than on it.
  engine::tween::Delay(world(), kNextDelay).OnComplete([next] {
    if (auto* t = next.Get()) t->Activate();
  });
}

}  // namespace game::balloon
