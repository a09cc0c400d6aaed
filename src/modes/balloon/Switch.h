#pragma once
// A balloon switch button (registered as "SwitchBrevik"; the escape mode has its own Switch):
// held down it drives its target the way its arrow points, and lets go when the finger lifts.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "modes/balloon/BalloonTypes.h"
#include "modes/balloon/ItemController.h"
#include "modes/balloon/SwitchActivation.h"

namespace game::balloon {

class Switch : public ItemController {
 public:
  static constexpr float kPressedScale = 0.45f;
  static constexpr float kRestScale = 0.5f;

  eTypeSwitch typeSwitch = eTypeSwitch::None;
  engine::Ref<engine::Transform> switchTf;
  engine::Ref<SwitchActivation> switchActivation;

  void PointerDownHandle() override;
  void PointerUpHandle() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    ItemController::Reflect(b);
    b.Field("eTypeSwitch", &Switch::typeSwitch);
    b.Field("switchTf", &Switch::switchTf);
    b.Field("switchActivation", &Switch::switchActivation);
  }

 private:
  void ScaleButton(float size);
};

}  // namespace game::balloon
