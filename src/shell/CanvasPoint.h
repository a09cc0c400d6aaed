#pragma once
// Points that move between user-interface elements: where an element sits on screen, and the
// anchored position that puts a centre-anchored child of `layer` on a screen point. Flying
// icons use them to start at one element and land on another whatever the layout between.

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game::CanvasPoint {

// The pivot of an element in screen pixels; for an object without a layout box, the point of
// its nearest boxed parent.
inline engine::Vec2 OnScreen(const engine::Transform& t) {
  engine::UINode node = engine::RectTransform::Resolve(t);
  return node.valid ? node.toScreen.Apply({0, 0}) : engine::Vec2{};
}

// The anchored position for a child of `layer` anchored at its centre.
inline engine::Vec2 AnchoredIn(const engine::Transform& layer, engine::Vec2 screen) {
  engine::UINode node = engine::RectTransform::Resolve(layer);
  if (!node.valid) return {};
  return node.toScreen.Inverse().Apply(screen) - node.rect.Center();
}

}  // namespace game::CanvasPoint
