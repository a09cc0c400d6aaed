/*
 * Polls the primary pointer each frame and turns it into gesture calls. A press on this object or
 * a child stores the start point and sets both flags; later frames read them to report holding,
 * dragging and release.
 */
#include "modes/balloon/ItemHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "shell/GameManager.h"

namespace game::balloon {

bool ItemHandler::PressedThisFrame() const {
  auto* input = world().Get<engine::Input>();
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!input || !physics || !input->GetMouseButtonDown(0)) return false;
  auto* gm = GameManager::Instance();
  engine::LayerMask mask = gm ? gm->layerMaskDetechClick : 0;
  for (engine::Collider2D* c : physics->OverlapPointAll(input->pointerWorldPosition(), mask)) {
    const engine::Transform& t = c->transform();
    if (&t == &transform() || t.IsChildOf(transform())) return true;
  }
  return false;
}

void ItemHandler::Update() {
  auto* input = world().Get<engine::Input>();
  if (!input) return;
  engine::Vec2 point = input->pointerWorldPosition();
  if (PressedThisFrame()) {
    startInputDown = point;
    isPointDown = isClicked = true;
    PointerDownHandler.Invoke();
    // The press frame reports nothing but the press, so holding and dragging start on a later
    // frame.
    return;
  }
  if (input->GetMouseButton(0) && isPointDown) {
    engine::Vec2 diff = point - startInputDown;
    PointerEnterHandler.Invoke();
    if (diff.Length() > kClickSlop) {
      // Not set again until the next press: moving 0.3 away, coming back to 0.05 and releasing
      // gives drags and an up, but no click.
      isClicked = false;
      PointerDragHandler.Invoke(diff);
    }
  }
  if (input->GetMouseButtonUp(0)) {
    // Only a gesture that began on this item can be its click: a later tap elsewhere that
    // happens to end near an old press point is not.
    bool pressedHere = isPointDown;
    isPointDown = false;
    PointerUpHandler.Invoke();
    // The distance is measured again to catch a pointer that moved after the last held frame.
    if (pressedHere && isClicked && (point - startInputDown).Length() < kClickSlop)
      PointerClickHandler.Invoke();
  }
}

}  // namespace game::balloon
