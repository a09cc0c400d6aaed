#include "engine/canvas/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float kPressSeconds = 0.08f;  // time to reach the pressed look and back
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::Combined(gameObject()).interactable;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  pressed_ = false;
  if (scaleTouched_) {
    transform().SetLocalScale(restScale_);
    scaleTouched_ = false;
  }
  pressAmount_ = 0;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::Update() { ApplyLook(time().unscaledDeltaTime); }

void Selectable::ApplyLook(float dt) {
  bool canPress = IsInteractable();
  if (!canPress) pressed_ = false;
  float target = pressed_ ? 1.0f : 0.0f;
  float before = pressAmount_;
  pressAmount_ = Mathf::MoveTowards(pressAmount_, target, dt / kPressSeconds);
  if (pressedScale != 1) {
    if (before == 0 && pressAmount_ > 0) {
      // Remember the scale the element rests at (tweens may have set it) before shrinking.
      restScale_ = transform().localScale();
      scaleTouched_ = true;
    }
    if (scaleTouched_) {
      float k = Mathf::LerpUnclamped(1.0f, pressedScale, pressAmount_);
      transform().SetLocalScale(restScale_ * k);
      if (pressAmount_ == 0) scaleTouched_ = false;
    }
  }
  if (Graphic* g = targetGraphic.Get()) {
    Color tint = canPress ? Color::Lerp(Color::White(), pressedColor, pressAmount_) : disabledColor;
    g->stateTint = tint;
  }
}

}  // namespace engine
