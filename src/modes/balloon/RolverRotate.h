#pragma once
// A valve's receiver that turns a bar about its own centre while the valve turns, stopping
// at its angle limits when it has them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "modes/balloon/IRolverActivation.h"

namespace game::balloon {

class RolverRotate : public engine::Component, public IRolverActivation {
 public:
  bool isAngeLimit = false;
  float minAngle = 0;
  float maxAngle = 0;
  engine::Ref<engine::Transform> bar;
  float speedBar = 2000;

  void ActivationClockWise() override { Step(-1); }
  void ActivationAntiClockWise() override { Step(+1); }

  template <class B>
  static void Reflect(B& b) {
    b.Field("isAngeLimit", &RolverRotate::isAngeLimit);
    b.Field("minAngle", &RolverRotate::minAngle);
    b.Field("maxAngle", &RolverRotate::maxAngle);
    b.Field("bar", &RolverRotate::bar);
    b.Field("speedBar", &RolverRotate::speedBar);
  }

 private:
  void Step(float sign);
};

}  // namespace game::balloon
