/*
 * Turns pointer positions into a value within a range and shows that value through the anchors of
 * two optional elements. A press or drag goes through SetFromScreen, which converts the point to a
 * fraction of the box and then to a value. SetValue limits and stores it, updates the visuals, and
 * last of all raises the change event.
 */
#include "engine/canvas/Slider.h"

#include <cmath>

namespace engine {

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetValue(float v, bool notify) {
  // The bounds are sorted first, so a range written backwards, such as 10 to 0, still clamps
  // correctly.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value;
  value = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value);
}

// Applies the limits and visuals to the initial value without notifying listeners.
void Slider::Start() { SetValue(value, false); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.Get()) {
    // Starting from the current anchors leaves the cross axis untouched. With t = 0.3 the fill
    // spans 0 to 0.3, or 0.7 to 1 when reversed.
    Vec2 mn = fill->anchorMin, mx = fill->anchorMax;
    set(mn, axis, reversed ? 1 - t : 0);
    set(mx, axis, reversed ? 1 : t);
    fill->anchorMin = mn;
    fill->anchorMax = mx;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 mn = handle->anchorMin, mx = handle->anchorMax;
    float at = reversed ? 1 - t : t;
    set(mn, axis, at);
    set(mx, axis, at);
    handle->anchorMin = mn;
    handle->anchorMax = mx;
  }
}

void Slider::SetFromScreen(Vec2 screen) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  Vec2 local = rt->ScreenToLocal(screen);
  bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float t = vertical ? Mathf::InverseLerp(r.y, r.y + r.height, local.y)
                     : Mathf::InverseLerp(r.x, r.x + r.width, local.x);
  // Right to left over 0 to 10, a press a quarter of the way from the left gives 0.75, hence 7.5.
  if (reversed) t = 1 - t;
  SetValue(Mathf::LerpUnclamped(minValue, maxValue, t));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromScreen(e.position);
}

}  // namespace engine
