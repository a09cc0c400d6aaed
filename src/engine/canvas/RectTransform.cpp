/*
 * Works out where interface elements lie by climbing from an object to the outermost canvas and
 * then composing one node per level on the way back down. Resolve does the climb, ResolveChild
 * adds one level, and ChildRect holds the arithmetic for anchors, pivot and size. The size,
 * corner, bounds and hit queries all start from a fresh Resolve, so they follow current transforms
 * but walk the ancestors on each call.
 */
#include "engine/canvas/RectTransform.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition(); }
void RectTransform::SetAnchoredPosition(Vec2 p) { transform().SetLocalPosition(p); }

Rect RectTransform::ChildRect(Rect parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 sizeDelta,
                              Vec2 anchoredPosition, Vec2* pivotInParent) {
  // Equal anchors cancel the parent's share, leaving sizeDelta as the size. With anchors 0 to 1, a
  // parent 400 wide and sizeDelta.x of -20, the width is 380; a centred pivot then leaves 10 free
  // on each side.
  float w = parent.width * (aMax.x - aMin.x) + sizeDelta.x;
  float h = parent.height * (aMax.y - aMin.y) + sizeDelta.y;
  Vec2 ref{parent.x + parent.width * (aMin.x + (aMax.x - aMin.x) * pivot.x),
           parent.y + parent.height * (aMin.y + (aMax.y - aMin.y) * pivot.y)};
  Vec2 p = ref + anchoredPosition;
  if (pivotInParent) *pivotInParent = p;
  return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

namespace {
// The canvas root: a rectangle of the canvas's size centred on the screen.
UINode CanvasNode(const Canvas& c) {
  Vec2 size = c.size();
  Vec2 screen = c.screenSize();
  float s = c.scaleFactor();
  UINode n;
  n.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
  // Scaling comes first, then the move to the screen's centre. For a 1000x500 canvas at scale 2 on
  // a 2000x1000 screen, corner (-500, -250) becomes (-1000, -500) and lands on pixel (0, 0).
  n.toScreen = Affine2D::Translate(screen / 2) * Affine2D::Scale({s, s});
  n.valid = true;
  return n;
}
}  // namespace

UINode RectTransform::ResolveChild(const UINode& parent, const Transform& child) {
  const GameObject& go = child.gameObject();
  UINode n;
  n.valid = parent.valid;
  if (auto* rt = go.GetComponent<RectTransform>()) {
    Vec2 pivotPos;
    Rect r = ChildRect(parent.rect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta,
                       child.localPosition(), &pivotPos);
    // Only the size of r is kept here. Its position travels in the matrix through pivotPos, which
    // puts the origin at the pivot so that rotation and scale act about it.
    n.rect = {-rt->pivot.x * r.width, -rt->pivot.y * r.height, r.width, r.height};
    n.toScreen =
        parent.toScreen * Affine2D::TRS(pivotPos, child.localRotation(), child.localScale());
  } else {
    // A plain object inside a canvas fills its parent and offsets by its transform.
    n.rect = parent.rect;
    n.toScreen = parent.toScreen *
                 Affine2D::TRS(child.localPosition(), child.localRotation(), child.localScale());
  }
  return n;
}

UINode RectTransform::Resolve(const Transform& t) {
  // The outermost canvas is the root of the layout; a nested canvas is an ordinary element.
  if (auto* c = t.gameObject().GetComponent<Canvas>())
    if (!t.parent() || !t.parent()->gameObject().GetComponentInParent<Canvas>())
      return CanvasNode(*c);
  if (!t.parent()) return {};
  UINode parent = Resolve(*t.parent());
  if (!parent.valid) return {};
  return ResolveChild(parent, t);
}

void RectTransform::SetSize(Vec2 size) {
  Vec2 ps = parentSize();
  // Solves ChildRect's size formula for sizeDelta. For a width of 300 in a 400-wide parent with
  // anchors 0.25 to 0.75, the anchors already give 200, so sizeDelta.x is 100.
  sizeDelta = {size.x - ps.x * (anchorMax.x - anchorMin.x),
               size.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Vec2 RectTransform::parentSize() const {
  const Transform* p = transform().parent();
  if (!p) return {};
  UINode n = Resolve(*p);
  return {n.rect.width, n.rect.height};
}

void RectTransform::GetScreenCorners(Vec2 (&out)[4]) const {
  UINode n = Resolve(transform());
  Rect r = n.rect;
  out[0] = n.toScreen.Apply({r.x, r.y});
  out[1] = n.toScreen.Apply({r.x, r.y + r.height});
  out[2] = n.toScreen.Apply({r.x + r.width, r.y + r.height});
  out[3] = n.toScreen.Apply({r.x + r.width, r.y});
}

Rect ScreenBounds(const UINode& n) {
  Rect r = n.rect;
  Vec2 c[4] = {n.toScreen.Apply({r.x, r.y}), n.toScreen.Apply({r.x, r.y + r.height}),
               n.toScreen.Apply({r.x + r.width, r.y + r.height}),
               n.toScreen.Apply({r.x + r.width, r.y})};
  // Rotation can make any corner the extreme one, so all four are compared. A 100x100 square
  // turned by 45 degrees has bounds of about 141x141.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::ScreenRect() const { return ScreenBounds(Resolve(transform())); }
Vec2 RectTransform::ScreenCenter() const { return ScreenRect().Center(); }
Vec2 RectTransform::ScreenPosition() const { return Resolve(transform()).toScreen.Apply({0, 0}); }

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  return Resolve(transform()).toScreen.Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  // Testing in the element's own space respects rotation, where ScreenRect would also accept the
  // empty corners of its bounds.
  UINode n = Resolve(transform());
  return n.valid && n.rect.Contains(n.toScreen.Inverse().Apply(screen));
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
