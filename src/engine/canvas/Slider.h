/*
 * Declares the slider control, its settings and the names of its directions. The settings are
 * plain public fields, so writing one changes neither the visuals nor the listeners; SetValue does
 * both. Start makes the same pass once over whatever value the fields hold by then.
 */
#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's box.
// The fill element stretches from the start to the value and the handle sits at the value.

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// The argument is unused; its type alone selects this overload. The table is built on the first
// call and shared afterwards.
inline const EnumNames<SliderDirection>& NamesOf(SliderDirection) {
  static const EnumNames<SliderDirection> n{{"LeftToRight", SliderDirection::LeftToRight},
                                            {"RightToLeft", SliderDirection::RightToLeft},
                                            {"BottomToTop", SliderDirection::BottomToTop},
                                            {"TopToBottom", SliderDirection::TopToBottom}};
  return n;
}

class Slider : public Selectable {
 public:
  // May be larger than maxValue: the value then falls as the pointer moves towards the far end.
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  // Not reflected below, so listeners are added from code.
  UIEvent<float> onValueChanged;

  void SetValue(float v, bool notify = true);
  // The value's fraction of the way from minValue to maxValue, before direction is applied; 0 when
  // both are equal.
  float normalizedValue() const;

  void Start() override;
  void OnPointerDown(PointerEventData& e) override;
  bool WantsDrag() const override { return true; }
  void OnDrag(PointerEventData& e) override;

  template <class B>
  static void Reflect(B& b) {
    Selectable::Reflect(b);
    b.Field("minValue", &Slider::minValue);
    b.Field("maxValue", &Slider::maxValue);
    b.Field("value", &Slider::value);
    b.Field("wholeNumbers", &Slider::wholeNumbers);
    b.Field("direction", &Slider::direction);
    b.Field("fillRect", &Slider::fillRect);
    b.Field("handleRect", &Slider::handleRect);
  }

 private:
  void SetFromScreen(Vec2 screen);
  void UpdateVisuals();
};

}  // namespace engine
