#pragma once
// Fades and switches off a whole branch of the interface: its alpha multiplies every graphic
// below it, `interactable` false disables every control below it, and `blocksRaycasts` false
// lets the pointer pass through the branch. `ignoreParentGroups` starts a fresh chain.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  bool blocksRaycasts = true;

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  // What decides whether the controls below can be pressed goes through setters, so the
  // controls can keep their answer until a group changes (see Selectable).
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  void OnEnable() override { NoteChange(); }
  void OnDisable() override { NoteChange(); }
  void OnDestroy() override { NoteChange(); }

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
    b.Field("interactable", &CanvasGroup::interactable_);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
  }

 private:
  void NoteChange() const;
  float alpha_ = 1;
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

// Counts, per world, every change that may switch controls on or off from above: a group's
// interactable or ignoreParentGroups set, a group enabled, disabled or destroyed (adding one
// enables it). Controls compare it with the count they last saw.
struct CanvasGroupChanges : WorldService<CanvasGroupChanges> {
  uint64_t count = 0;
};

}  // namespace engine
