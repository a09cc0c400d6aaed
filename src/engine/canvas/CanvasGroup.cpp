#include "engine/canvas/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::Apply(State& s) const {
  if (!enabled()) return;
  if (ignoreParentGroups) s = State{};
  s.alpha *= alpha_;
  s.interactable = s.interactable && interactable;
  s.blocksRaycasts = s.blocksRaycasts && blocksRaycasts;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& go) {
  std::vector<const CanvasGroup*> chain;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) chain.push_back(g);
  State s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Apply(s);
  return s;
}

}  // namespace engine
