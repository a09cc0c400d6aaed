/*
 * Scrolls by changing the content's anchored position, with OffsetRange supplying the limits for
 * clamping, paging and the normalized position. A drag moves the content and builds up a velocity;
 * on release OnEndDrag either chooses a page or leaves that velocity for LateUpdate. LateUpdate
 * stands aside during a drag and otherwise settles on the page or coasts to a stop. Every move
 * goes through SetContentPosition, which raises onValueChanged.
 */
#include "engine/canvas/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void ScrollRect::Awake() {
  if (!viewport) viewport = GetComponent<RectTransform>();
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::Range ScrollRect::OffsetRange() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return {};
  // The content's box in its parent's space (normally the viewport).
  Rect parent =
      c->transform().parent() ? RectTransform::Resolve(*c->transform().parent()).rect : Rect{};
  Rect view = v->rect();
  // The edges compared below must share one space, so when the content is not a direct child of
  // the view, its parent's rectangle stands in for the view.
  if (c->transform().parent() != &v->transform()) view = parent;
  Vec2 ap = c->anchoredPosition();
  Rect cr =
      RectTransform::ChildRect(parent, c->anchorMin, c->anchorMax, c->pivot, c->sizeDelta, ap);
  Range r;
  // Horizontal: content no narrower than the view spans it; a narrower one sits at the left.
  float dxMin = (view.x + view.width) - (cr.x + cr.width), dxMax = view.x - cr.x;
  if (cr.width <= view.width) dxMin = dxMax;
  // Vertical: a shorter content sits at the top.
  float dyMax = view.y - cr.y, dyMin = (view.y + view.height) - (cr.y + cr.height);
  if (cr.height <= view.height) dyMax = dyMin;
  // Adding the current offset makes the limits independent of the scroll position. With a view
  // from 0 to 300 and content 1000 wide, an offset of -200 gives shifts of -500 and 200, hence the
  // range -700 to 0, the same as at offset 0.
  r.min = {ap.x + dxMin, ap.y + dyMin};
  r.max = {ap.x + dxMax, ap.y + dyMax};
  return r;
}

Vec2 ScrollRect::Clamp(Vec2 p) const {
  Range r = OffsetRange();
  return {Mathf::Clamp(p.x, r.min.x, r.max.x), Mathf::Clamp(p.y, r.min.y, r.max.y)};
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 before = c->anchoredPosition();
  // LateUpdate calls this even when nothing moves, so an unchanged position must not raise the
  // event.
  if (before == p) return;
  c->SetAnchoredPosition(p);
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  Range r = OffsetRange();
  Vec2 p = c->anchoredPosition();
  // Moving the content left shows its right end: x runs from max (0) to min (1).
  float nx = r.max.x > r.min.x ? (r.max.x - p.x) / (r.max.x - r.min.x) : 0;
  // The y offset grows as the content moves up, so the minimum is the top end (1). Content too
  // short to scroll reports 1, the top.
  float ny = r.max.y > r.min.y ? (r.max.y - p.y) / (r.max.y - r.min.y) : 1;
  return {Mathf::Clamp01(nx), Mathf::Clamp01(ny)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  RectTransform* c = content.Get();
  if (!c) return;
  Range r = OffsetRange();
  Vec2 p = c->anchoredPosition();
  if (horizontal) p.x = r.max.x - Mathf::Clamp01(n.x) * (r.max.x - r.min.x);
  if (vertical) p.y = r.max.y - Mathf::Clamp01(n.y) * (r.max.y - r.min.y);
  SetContentPosition(p);
  velocity_ = {};
}

float ScrollRect::PageLength() const {
  if (pageSize > 0) return pageSize;
  RectTransform* v = View();
  if (!v) return 0;
  Vec2 s = v->size();
  return horizontal ? s.x : s.y;
}

int ScrollRect::pageCount() const {
  float len = PageLength();
  if (len <= 0 || !content) return 1;
  Range r = OffsetRange();
  float travel = horizontal ? r.max.x - r.min.x : r.max.y - r.min.y;
  // The small slack keeps rounding from adding a page: a travel of 600.3 over pages of 300 is
  // 2.001, which still gives 3 pages, not 4.
  return 1 + std::max(0, int(std::ceil(travel / len - 0.01f)));
}

// The last page stops at the end of the content instead of running past it. A vertical range of 0
// to 700 with pages of 300 gives offsets 0, 300, 600 and 700.
Vec2 ScrollRect::PageOffset(int page) const {
  Range r = OffsetRange();
  RectTransform* c = content.Get();
  Vec2 p = c ? c->anchoredPosition() : Vec2{};
  float len = PageLength();
  // Page 0 is the left (horizontal) or top (vertical) end.
  if (horizontal)
    p.x = std::max(r.min.x, r.max.x - page * len);
  else
    p.y = std::min(r.max.y, r.min.y + page * len);
  return p;
}

int ScrollRect::NearestPage() const {
  RectTransform* c = content.Get();
  float len = PageLength();
  if (!c || len <= 0) return 0;
  Range r = OffsetRange();
  Vec2 p = c->anchoredPosition();
  float travelled = horizontal ? r.max.x - p.x : p.y - r.min.y;
  return std::clamp(int(std::lround(travelled / len)), 0, pageCount() - 1);
}

void ScrollRect::GoToPage(int page, bool immediate) {
  page = std::clamp(page, 0, pageCount() - 1);
  bool changed = page != page_;
  page_ = page;
  velocity_ = {};
  if (immediate) {
    SetContentPosition(PageOffset(page));
    snapping_ = false;
  } else {
    snapping_ = true;
  }
  // Listeners hear of the new page at once; without immediate, the content is still on its way
  // there.
  if (changed) onPageChanged.Invoke(page_);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  RectTransform* c = content.Get();
  if (!c) return;
  dragging_ = true;
  snapping_ = false;
  velocity_ = {};
  dragStartContent_ = c->anchoredPosition();
  dragStartPage_ = paging ? NearestPage() : 0;
  lastDragTime_ = time().unscaledTime;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v || !dragging_) return;
  // Screen pixels to the content's units.
  float scale = std::sqrt(std::fabs(RectTransform::Resolve(v->transform()).toScreen.Determinant()));
  if (scale <= 1e-6f) return;
  // The determinant is an area factor, so its root is the length scale: at scale 2 it is 4, and a
  // drag of 10 pixels moves the content 5 units.
  Vec2 d = e.delta / scale;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Vec2 p = Clamp(c->anchoredPosition() + d);
  double now = time().unscaledTime;
  float dt = float(std::max(1e-3, now - lastDragTime_));
  // Events with the same timestamp still move the content but leave the velocity alone. Blending
  // evens out jerky input: from rest, 10 units in 0.02 seconds is 500 per second, of which 300 is
  // taken up.
  if (now > lastDragTime_) {
    velocity_ = Vec2::Lerp(velocity_, d / dt, 0.6f);
    lastDragTime_ = now;
  }
  SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  RectTransform* c = content.Get();
  if (!c) return;
  if (paging) {
    float len = PageLength();
    Vec2 moved = c->anchoredPosition() - dragStartContent_;
    float along = horizontal ? -moved.x : moved.y;  // towards higher pages
    int target = NearestPage();
    // A swipe turns one page from where the drag began, however long it was. With pages of 300 and
    // a fraction of 0.12, more than 36 units is enough; shorter drags settle on the nearest page.
    if (len > 0 && std::fabs(along) > pageSwipeFraction * len)
      target = dragStartPage_ + (along > 0 ? 1 : -1);
    GoToPage(target);
  } else if (!inertia) {
    velocity_ = {};
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c || dragging_) return;
  float dt = time().unscaledDeltaTime;
  Vec2 p = c->anchoredPosition();
  if (paging) {
    if (!snapping_) {
      // Keep the content on a page when the layout changes under it.
      Vec2 target = PageOffset(page_);
      if ((target - p).Length() > 0.5f) snapping_ = true;
    }
    if (snapping_) {
      Vec2 target = PageOffset(page_);
      // The exponential makes settling independent of the frame rate: two half-length frames leave
      // the same distance as one full frame. Sharpness 14 at 1/60 second covers about 21% of what
      // remains.
      float k = 1 - std::exp(-snapSharpness * dt);
      Vec2 next = Vec2::Lerp(p, target, k);
      // The approach would otherwise keep creeping closer, so the last half unit is closed in one
      // step.
      if ((target - next).Length() < 0.5f) {
        next = target;
        snapping_ = false;
      }
      SetContentPosition(next);
    }
    return;
  }
  Vec2 next = p;
  if (inertia && velocity_.SqrLength() > 1) {
    next = p + velocity_ * dt;
    // Raising the rate to dt gives the same slowdown at any frame rate: 0.135 leaves about 37% of
    // the speed after half a second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (velocity_.Length() < 5) velocity_ = {};
  }
  // Clamping also runs at rest, which brings the content back within range after its size or the
  // viewport changes. Hitting an edge stops that axis alone.
  Vec2 clamped = Clamp(next);
  if (clamped.x != next.x) velocity_.x = 0;
  if (clamped.y != next.y) velocity_.y = 0;
  SetContentPosition(clamped);
}

}  // namespace engine
