#pragma once
// Base of the controls the player presses (buttons, toggles, sliders): the interactable flag,
// the canvas groups above that may switch it off, and the pressed and disabled looks — the
// element shrinks a little while held and its target graphic is tinted.

#include <cstdint>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/PointerHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // default: the Graphic on this object
  float pressedScale = 0.92f;  // 1 for none
  Color pressedColor = Color(0.85f, 0.85f, 0.85f, 1);
  Color disabledColor = Color(0.6f, 0.6f, 0.6f, 0.75f);

  // Interactable here and not switched off by a canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("interactable", &Selectable::interactable);
    b.Field("targetGraphic", &Selectable::targetGraphic);
    b.Field("pressedScale", &Selectable::pressedScale);
    b.Field("pressedColor", &Selectable::pressedColor);
    b.Field("disabledColor", &Selectable::disabledColor);
  }

 protected:
  bool pressed_ = false;

 private:
  void ApplyLook(float dt);
  bool GroupsAllow() const;
  Vec2 restScale_{1, 1};
  // The canvas groups' verdict and what it was worked out from (see GroupsAllow).
  mutable bool groupsAllow_ = true;
  mutable bool groupsKnown_ = false;
  mutable uint64_t groupChangesSeen_ = 0;
  mutable uint64_t hierarchyChangesSeen_ = 0;
  float pressAmount_ = 0;  // 0 at rest, 1 fully pressed
  bool scaleTouched_ = false;
};

}  // namespace engine
