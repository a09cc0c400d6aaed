#include "engine/canvas/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kPressSeconds = 0.08f;  // time to reach the pressed look and back
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllow();
}

// Every control asks this each frame for its look, and walking the ancestors for their groups
// (a type lookup on every object up the chain) was most of the frame of a screen full of
// buttons. The groups rarely change, so the verdict is kept with what it came from: the world's
// count of group changes and its count of re-parentings (a control moved under another group,
// or a group's object moved above it). Moving or scaling objects changes neither.
bool Selectable::GroupsAllow() const {
  uint64_t groups = 0;
  {
    WorldScope scope(world());
    groups = CanvasGroupChanges::Instance().count;
  }
  uint64_t hierarchy = world().hierarchyChanges();
  if (!groupsKnown_ || groups != groupChangesSeen_ || hierarchy != hierarchyChangesSeen_) {
    groupsAllow_ = CanvasGroup::Combined(gameObject()).interactable;
    groupChangesSeen_ = groups;
    hierarchyChangesSeen_ = hierarchy;
    groupsKnown_ = true;
  }
  return groupsAllow_;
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
