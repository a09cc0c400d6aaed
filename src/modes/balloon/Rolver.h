#pragma once
// A valve wheel: pressed and turned with the finger, it follows the finger's angle around its
// centre and drives the receiver on its second child one step per frame of turning, clockwise
// or back. Presses within kDeadPixels of the centre turn nothing (the angle is meaningless).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "modes/balloon/ItemController.h"

namespace game::balloon {

class IRolverActivation;

class Rolver : public ItemController {
 public:
  static constexpr float kDeadPixels = 5.0f;

  float baseAngle = 0;
  engine::Ref<engine::Transform> valve;
  bool isClockWise = false;
  float lastAng = 0;
  bool playSound = true;
  bool isClick = false;

  void Start() override;
  void Update() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  IRolverActivation* rolverActivation() const;

  template <class B>
  static void Reflect(B& b) {
    ItemController::Reflect(b);
  }

 private:
  // Pointer minus the valve's centre, in screen pixels.
  engine::Vec2 PointerFromValve() const;
  bool PressedHere() const;
};

}  // namespace game::balloon
