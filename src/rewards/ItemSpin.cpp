/*
 * Fills in one wheel label, skipping whichever part is not set, and reports a missing icon or text
 * by field name.
 */
#include "rewards/ItemSpin.h"

#include "engine/core/GameObject.h"

namespace game::rewards {

void ItemSpin::SetData(const std::string& sprite, const std::string& text, bool showtext) {
  if (engine::Image* icon = iconItem.Get()) icon->sprite = sprite;
  // The text is written even when it is then hidden, so showtext only decides visibility.
  if (engine::Text* t = amount.Get()) {
    t->SetText(text);
    t->gameObject().SetActive(showtext);
  }
}

bool ItemSpin::CheckReferences(std::string& field, std::string& message) const {
  message = "a wheel label needs this part";
  if (!iconItem.Get())
    field = "iconItem";
  else if (!amount.Get())
    field = "amount";
  else
    return true;
  return false;
}

}  // namespace game::rewards
