/*
 * Keeps one persistent root per name: a newcomer destroys its own root, otherwise it registers
 * that root to survive scene loads.
 */
#include "engine/core/PersistentRoot.h"

#include "engine/core/World.h"

namespace engine {

void PersistentRoot::Awake() {
  GameObject& root = transform().root()->gameObject();
  for (auto* other : world().FindObjectsOfType<PersistentRoot>(true)) {
    if (other == this) continue;
    GameObject& otherRoot = other->transform().root()->gameObject();
    // The address test ignores another PersistentRoot within the same tree.
    if (otherRoot.IsPersistent() && otherRoot.name() == root.name() && &otherRoot != &root) {
      root.Destroy();
      return;
    }
  }
  world().DontDestroyOnLoad(root);
}

}  // namespace engine
