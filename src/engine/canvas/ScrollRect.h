#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this element by default) along the
// enabled axes, kept inside the viewport's edges, with inertia after release. With paging the
// content settles on whole pages of the viewport's size (or pageSize), a short swipe being
// enough to turn a page. Put a Mask on the viewport to clip the content.

#include "engine/canvas/PointerHandler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UIEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  bool paging = false;
  float pageSize = 0;               // canvas units; 0: the viewport's size along the axis
  float pageSwipeFraction = 0.12f;  // drag of this fraction of a page turns it
  float snapSharpness = 14;         // how fast the content settles on a page
  UIEvent<Vec2> onValueChanged;
  UIEvent<int> onPageChanged;

  // 0 at the left/bottom end, 1 at the right/top end, per axis.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  int pageCount() const;
  int currentPage() const { return page_; }
  // Scrolls to a page (clamped); immediate jumps without the settle animation.
  void GoToPage(int page, bool immediate = false);
  Vec2 velocity() const { return velocity_; }
  bool isDragging() const { return dragging_; }

  bool WantsDrag() const override { return isActiveAndEnabled(); }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Awake() override;
  void LateUpdate() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("content", &ScrollRect::content);
    b.Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal);
    b.Field("vertical", &ScrollRect::vertical);
    b.Field("inertia", &ScrollRect::inertia);
    b.Field("decelerationRate", &ScrollRect::decelerationRate);
    b.Field("paging", &ScrollRect::paging);
    b.Field("pageSize", &ScrollRect::pageSize);
    b.Field("pageSwipeFraction", &ScrollRect::pageSwipeFraction);
    b.Field("snapSharpness", &ScrollRect::snapSharpness);
  }

 private:
  // The range of content offsets (anchored positions) that keep the viewport covered.
  struct Range {
    Vec2 min, max;
  };
  Range OffsetRange() const;
  Vec2 Clamp(Vec2 p) const;
  RectTransform* View() const;
  float PageLength() const;
  int NearestPage() const;
  Vec2 PageOffset(int page) const;
  void SetContentPosition(Vec2 p);

  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 dragStartContent_;
  int dragStartPage_ = 0;
  int page_ = 0;
  bool snapping_ = false;
  Vec2 lastDelta_;
  double lastDragTime_ = 0;
};

}  // namespace engine
