#pragma once
// Something a balloon switch button drives (a fan): told which arrow was pressed, and when
// the finger lifts anywhere.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace game::balloon {

class SwitchActivation : public engine::Component {
 public:
  engine::Ref<engine::Transform> graphic;

  virtual void OnSwitchDown() = 0;
  virtual void OnSwitchUp() = 0;
  virtual void OnSwitchRight() = 0;
  virtual void OnSwitchLeft() = 0;
  virtual void OnSwitchExit() = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("graphic", &SwitchActivation::graphic);
  }
};

}  // namespace game::balloon
