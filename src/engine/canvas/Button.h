#pragma once
// A pressable control: a press and release on it invokes onClick, unless the press turned into
// a drag (of a scroll view behind it) or the button is not interactable.

#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Invokes the click as a tap would (keyboard back key, scripted presses), when interactable.
  void Press();

  template <class B>
  static void Reflect(B& b) {
    Selectable::Reflect(b);
  }
};

}  // namespace engine
