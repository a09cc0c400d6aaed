/*
 * Sets the sorting order of its object's canvas in Awake, adding a canvas first if none exists.
 */
#include "ui/CanvasOverrideSetup.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"

namespace game {

void CanvasOverrideSetup::Awake() {
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  if (!canvas) canvas = &gameObject().AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
}

}  // namespace game
