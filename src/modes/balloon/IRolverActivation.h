#pragma once
// What a valve wheel drives: one step each frame the wheel turns, by the way it turns.

namespace game::balloon {

class IRolverActivation {
 public:
  virtual ~IRolverActivation() = default;
  virtual void ActivationClockWise() = 0;
  virtual void ActivationAntiClockWise() = 0;
};

}  // namespace game::balloon
