#pragma once
// The base of every touch item of a balloon level (switch buttons, valves, bars, the fire
// arrow): it takes the gestures of its ItemHandler, buzzes as its vibration type says, and
// owns the tutorial hand that shows the player what to do with it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "modes/balloon/BalloonTypes.h"
#include "modes/balloon/ItemHandler.h"
#include "modes/balloon/TutorialObject.h"

namespace game::balloon {

// What a touch item does with the gestures of its handler.
class IItemActivation {
 public:
  virtual ~IItemActivation() = default;
  virtual void PointerDownHandle() = 0;
  virtual void PointerEnterHandle() = 0;
  virtual void PointerDragHandle(engine::Vec2 diff) = 0;
  virtual void PointerUpHandle() = 0;
  virtual void PointerClickHandle() = 0;
};

class ItemController : public engine::Component, public IItemActivation {
 public:
  eTypeMouseVibration typeMouseVibration = eTypeMouseVibration::None;
  engine::Ref<TutorialObject> tutorialObject;
  int roomID = 0;
  engine::Ref<ItemHandler> itemHandler;

  void Start() override;
  void PointerDownHandle() override;
  // Not for items to change: a held frame buzzes and ends the tutorial of Enter items.
  void PointerEnterHandle() final;
  void PointerDragHandle(engine::Vec2 diff) override;
  void PointerUpHandle() override;
  void PointerClickHandle() override;
  // A checkpoint was reached: this item's hand shows when it is in the room on screen.
  void ShowTutorial();

  template <class B>
  static void Reflect(B& b) {
    b.Field("eTypeMouseVibration", &ItemController::typeMouseVibration);
    b.Field("tutorialObject", &ItemController::tutorialObject);
    b.Field("roomID", &ItemController::roomID);
    b.Field("itemHandler", &ItemController::itemHandler);
  }

 protected:
  void FinishTutorial();
};

}  // namespace game::balloon
