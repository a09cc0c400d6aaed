/*
 * Runs the opener's follow-up at most once per opening, detached before the call.
 */
#include "ui/PlaceholderPopup.h"

namespace game {

void PlaceholderPopup::Init(const Params& params) {
  onClosed = nullptr;
  BaseUIMenu::Init(params);
}

void PlaceholderPopup::OnClosed() {
  auto next = std::move(onClosed);
  onClosed = nullptr;
  if (next) next();
}

}  // namespace game
