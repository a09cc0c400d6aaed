/*
 * Combines the groups above an object into one state and counts changes that can make cached
 * answers about interactability stale.
 */
#include "engine/canvas/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void CanvasGroup::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  NoteChange();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (ignoreParentGroups_ == on) return;
  ignoreParentGroups_ = on;
  NoteChange();
}

void CanvasGroup::NoteChange() const {
  WorldScope scope(world());
  ++CanvasGroupChanges::Instance().count;
}

void CanvasGroup::Apply(State& s) const {
  // A disabled group has no effect at all, not even its reset of the chain.
  if (!enabled()) return;
  if (ignoreParentGroups_) s = State{};
  s.alpha *= alpha_;
  s.interactable = s.interactable && interactable_;
  s.blocksRaycasts = s.blocksRaycasts && blocksRaycasts;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& go) {
  std::vector<const CanvasGroup*> chain;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) chain.push_back(g);
  State s;
  // Runs from the root down, so a reset discards only what came from above: alphas 0.5 and 0.5
  // give 0.25, or 0.5 if the lower group ignores its parents.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Apply(s);
  return s;
}

}  // namespace engine
