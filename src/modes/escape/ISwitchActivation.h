#pragma once
// What a floor switch drives: a barrier, a moving platform or a fan (wind zone).

namespace game::escape {

class ISwitchActivation {
 public:
  virtual ~ISwitchActivation() = default;
  virtual void Activation() = 0;
};

}  // namespace game::escape
