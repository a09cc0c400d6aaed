/*
 * Connects an item's ItemHandler to its gesture methods in Start, after which each gesture buzzes
 * only if it matches typeMouseVibration. The tutorial hand is shown by the ShowTutorial event and
 * ended by a press or, for Enter items, by a held frame.
 */
#include "modes/balloon/ItemController.h"

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/ItemHandler.h"
#include "modes/balloon/TutorialObject.h"
#include "shell/EventVariables.h"

namespace game::balloon {

void ItemController::Start() {
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(
        EventVariables::ShowTutorial, [this](const std::any&) { ShowTutorial(); }, LifetimeToken());
  // The lambdas call virtual methods, so a derived item's overrides receive the gestures without
  // registering themselves. An override of Start has to call this one to keep that wiring.
  auto* handler = itemHandler.Get();
  if (!handler) return;
  // The handler lives on this item's object or below it, so it never outlives this component.
  handler->PointerClickHandler.Add([this] { PointerClickHandle(); });
  handler->PointerDownHandler.Add([this] { PointerDownHandle(); });
  handler->PointerDragHandler.Add([this](engine::Vec2 d) { PointerDragHandle(d); });
  handler->PointerUpHandler.Add([this] { PointerUpHandle(); });
  handler->PointerEnterHandler.Add([this] { PointerEnterHandle(); });
}

void ItemController::FinishTutorial() {
  if (auto* tutorial = tutorialObject.Get()) tutorial->Done();
  // Dropping the reference makes the end final: a later ShowTutorial finds no hand, and repeated
  // calls from held frames do nothing.
  tutorialObject = nullptr;
}

void ItemController::PointerDownHandle() {
  if (typeMouseVibration == eTypeMouseVibration::Down) Buzz(world(), 10);
  FinishTutorial();
}

void ItemController::PointerEnterHandle() {
  // The press has already gone through PointerDownHandle, so ending the tutorial here matters when
  // an override there left it running.
  if (typeMouseVibration != eTypeMouseVibration::Enter) return;
  Buzz(world(), 5);
  FinishTutorial();
}

void ItemController::PointerDragHandle(engine::Vec2) {
  if (typeMouseVibration == eTypeMouseVibration::Drag) Buzz(world(), 5);
}

void ItemController::PointerUpHandle() {
  if (typeMouseVibration == eTypeMouseVibration::Up) Buzz(world(), 10);
}

void ItemController::PointerClickHandle() {
  if (typeMouseVibration == eTypeMouseVibration::Click) Buzz(world(), 10);
}

void ItemController::ShowTutorial() {
  auto* tutorial = tutorialObject.Get();
  if (!tutorial || roomID != CurrentRoom() || !tutorial->playOnStart) return;
  tutorial->Activate();
}

}  // namespace game::balloon
