#pragma once
// A valve's receiver that slides a bar along its own x axis while the valve turns
// (anticlockwise forward, clockwise back), kept between two local limits on one axis.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "modes/balloon/IRolverActivation.h"

namespace game::balloon {

class RolverMove : public engine::Component, public IRolverActivation {
 public:
  bool horizontal = true;
  float offsetMin = 0;
  float offsetMax = 0;
  float speed = 1;
  engine::Ref<engine::Transform> bar;

  void ActivationClockWise() override { Step(-1); }
  void ActivationAntiClockWise() override { Step(+1); }

  template <class B>
  static void Reflect(B& b) {
    b.Field("horizontal", &RolverMove::horizontal);
    b.Field("offsetMin", &RolverMove::offsetMin);
    b.Field("offsetMax", &RolverMove::offsetMax);
    b.Field("speed", &RolverMove::speed);
    b.Field("bar", &RolverMove::bar);
  }

 private:
  void Step(float sign);
};

}  // namespace game::balloon
