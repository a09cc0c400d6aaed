#include "engine/canvas/SafeArea.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"

namespace engine {

void SafeArea::Apply(Rect safe, Vec2 screen) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || screen.x <= 0 || screen.y <= 0) return;
  rt->anchorMin = {safe.x / screen.x, safe.y / screen.y};
  rt->anchorMax = {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y};
  rt->sizeDelta = {0, 0};
  rt->SetAnchoredPosition({0, 0});
}

}  // namespace engine
