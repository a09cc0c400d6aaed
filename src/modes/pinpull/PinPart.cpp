/*
 * Derives a pin's collider, bar sprite, handle, touch grip and path from its length and pull.
 * Awake picks the dominant axis of pull and writes sizes and offsets as along-and-across pairs, so
 * one set of formulas serves horizontal and vertical pins. Parts the object lacks are skipped.
 */
#include "modes/pinpull/PinPart.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/kit/PathMover.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game::pinpull {

std::optional<engine::FieldProblem> PinPart::Problem() const {
  if (length < 0) return engine::FieldProblem{"length", "a pin's length is 0 (as drawn) or more"};
  if (length > 0 && pull.x == 0 && pull.y == 0)
    return engine::FieldProblem{"pull", "a laid-out pin needs a way to be pulled, e.g. [3, 0]"};
  return std::nullopt;
}

void PinPart::Awake() {
  if (length <= 0) return;
  // A tie counts as horizontal, so a pull of (2, 2) gives a horizontal bar.
  bool across = std::abs(pull.x) >= std::abs(pull.y);
  float side = (across ? pull.x : pull.y) < 0 ? -1.0f : 1.0f;
  // Along the bar's axis and across it, in the pin's own frame.
  auto axis = [across](float along, float off) {
    return across ? engine::Vec2{along, off} : engine::Vec2{off, along};
  };
  engine::Vec2 bar = axis(length, kWidth);
  if (auto* box = GetComponent<engine::BoxCollider2D>()) {
    box->size = bar;
    box->Refresh();
  }
  if (engine::Transform* t = transform().Find("Bar"))
    if (auto* sprite = t->gameObject().GetComponent<engine::SpriteRenderer>()) sprite->size = bar;
  // With length 2 and pull (-3, 0), side is -1 and the handle sits at x = -(1 + 0.18) = -1.18.
  if (engine::Transform* t = transform().Find("Handle"))
    t->SetLocalPosition(axis(side * (length / 2 + kHandleBeyond), 0));
  if (engine::Transform* t = transform().Find("Grip"))
    if (auto* grip = t->gameObject().GetComponent<engine::BoxCollider2D>()) {
      // For that same pin the grip is 2.9 by 0.8 and shifted to x = -0.3, so it spans -1.75 to
      // 1.15 and covers the handle.
      grip->size = axis(length + kGripLonger, kGripWidth);
      grip->offset = axis(side * kGripTowardHandle, 0);
      grip->Refresh();
    }
  // The path keeps the whole pull vector, not just its dominant axis.
  if (auto* mover = GetComponent<engine::PathMover>()) mover->points = {{0, 0}, pull};
}

}  // namespace game::pinpull
