/*
 * Fills a tile strip once from the more-games manager. Fill runs on enabling and then on each
 * update until the tiles are made, since the manager or its list may come later.
 */
#include "promo/MoregameStrip.h"

#include "promo/MoregameManager.h"

namespace game::promo {

bool MoregameStrip::CheckReferences(std::string& field, std::string& message) const {
  if (content) return true;
  field = "content";
  message = "the strip needs the tiles' parent";
  return false;
}

void MoregameStrip::OnEnable() { Fill(); }

// The list may load after the popup opened (a slow remote configuration).
void MoregameStrip::Update() {
  if (!filled_) Fill();
}

void MoregameStrip::Fill() {
  engine::GameObject* shown = root ? root.Get() : nullptr;
  auto* m = MoregameManager::Instance();
  auto* parent = content.Get();
  bool any = m && m->IsMoregameLoaded && !m->usableMoregames.empty() && parent;
  if (any && !filled_) {
    // Never lowered again, so enabling the strip a second time adds no duplicate tiles.
    filled_ = true;
    m->LoadMoreGameItem(parent->transform());
  }
  // The strip's own object is left active, since hiding it would end the updates that wait for the
  // list.
  if (shown && shown != &gameObject()) shown->SetActive(any);
}

}  // namespace game::promo
