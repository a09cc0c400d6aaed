#pragma once
// The layout box of a user-interface object. Its anchors (fractions of the parent's rectangle)
// give a reference point or a stretched region, its size delta adds to that region, and the
// pivot is the point of the box placed at the anchored position. The anchored position is the
// object's Transform local position, so moves and tweens of the transform move the element;
// the transform's rotation and scale turn and scale it about the pivot.
//
//   size           = parentSize * (anchorMax - anchorMin) + sizeDelta
//   pivot position = parentMin + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPos
//
// Units are canvas units (reference pixels); y points up.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"

namespace engine {

class Canvas;

// A resolved element: its rectangle in its own space (origin at the pivot) and the matrix from
// that space to screen pixels (y up).
struct UINode {
  Rect rect;
  Affine2D toScreen;
  bool valid = false;
};

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // Places a child box inside its parent's rectangle (pure; used by every layout path).
  static Rect ChildRect(Rect parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                        Vec2 anchoredPosition, Vec2* pivotInParent = nullptr);

  // Resolves any object under a canvas (with or without a RectTransform). Invalid outside one.
  static UINode Resolve(const Transform& t);
  // One step down: the node of `child` given its parent's node.
  static UINode ResolveChild(const UINode& parent, const Transform& child);

  // This element's rectangle in its own space (origin at the pivot).
  Rect rect() const { return Resolve(transform()).rect; }
  Vec2 size() const {
    Rect r = rect();
    return {r.width, r.height};
  }
  // Sets sizeDelta so that the resolved size is `size` whatever the anchors.
  void SetSize(Vec2 size);
  // The size of the parent's rectangle (the canvas for a root element).
  Vec2 parentSize() const;
  // Four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(Vec2 (&out)[4]) const;
  // Axis-aligned bounds in screen pixels.
  Rect ScreenRect() const;
  Vec2 ScreenCenter() const;
  // The pivot in screen pixels.
  Vec2 ScreenPosition() const;
  // A screen point in this element's space (origin at the pivot).
  Vec2 ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  Canvas* canvas() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("anchorMin", &RectTransform::anchorMin);
    b.Field("anchorMax", &RectTransform::anchorMax);
    b.Field("pivot", &RectTransform::pivot);
    b.Field("sizeDelta", &RectTransform::sizeDelta);
  }
};

// Bounds of a node's rectangle in screen pixels.
Rect ScreenBounds(const UINode& node);

}  // namespace engine
