#pragma once
// Fades and switches off a whole branch of the interface: its alpha multiplies every graphic
// below it, `interactable` false disables every control below it, and `blocksRaycasts` false
// lets the pointer pass through the branch. `ignoreParentGroups` starts a fresh chain.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }

  // The combined state of the groups on `go` and its ancestors.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Combined(const GameObject& go);
  // Adds this group's effect to the state inherited from above.
  void Apply(State& s) const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("alpha", &CanvasGroup::alpha_);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

 private:
  float alpha_ = 1;
};

}  // namespace engine
