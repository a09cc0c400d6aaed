#pragma once
// What the canvas tells a control about the pointer (mouse or the first touch). A component
// that wants pointer events derives from PointerHandler as well as from Component; the canvas
// sends each event to the first handler found on the object hit or its ancestors.

#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
  Vec2 position;       // screen pixels, y up from the bottom-left corner
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event, screen pixels
  bool dragging = false;
  bool eligibleForClick = true;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  // A press and release on the same handler, without a drag in between.
  virtual void OnPointerClick(PointerEventData&) {}
  // Drags go to the first handler up the chain that wants them (scroll views, sliders).
  virtual bool WantsDrag() const { return false; }
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
