/*
 * Switches an area between its locked and open looks; an unset object is skipped.
 */
#include "decor/AreaDecorManager.h"

namespace game::decor {

void AreaDecorManager::SetOpen(bool open) {
  open_ = open;
  if (engine::GameObject* g = lockObject.Get()) g->SetActive(!open);
  if (engine::GameObject* g = unlockObject.Get()) g->SetActive(open);
}

}  // namespace game::decor
