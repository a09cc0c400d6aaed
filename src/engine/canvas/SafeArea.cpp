/*
 * Turns the safe rectangle into stretched anchors on the RectTransform beside it, staying
 * registered for layout between OnEnable and OnDisable.
 */
#include "engine/canvas/SafeArea.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void SafeArea::OnEnable() {
  if (auto* s = world().Get<CanvasSystem>()) s->RegisterLayout(*this);
}

void SafeArea::OnDisable() {
  if (auto* s = world().Get<CanvasSystem>()) s->UnregisterLayout(*this);
}

void SafeArea::Apply(Rect safe, Vec2 screen) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || screen.x <= 0 || screen.y <= 0) return;
  // Anchors are fractions of the screen: on a height of 1000, a safe rectangle from 50 to 950
  // gives 0.05 and 0.95.
  rt->anchorMin = {safe.x / screen.x, safe.y / screen.y};
  rt->anchorMax = {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y};
  rt->sizeDelta = {0, 0};
  rt->SetAnchoredPosition({0, 0});
}

}  // namespace engine
