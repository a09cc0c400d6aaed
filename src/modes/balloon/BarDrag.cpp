/*
 * Slides a bar along one axis by adding the pointer's offset to the place where the bar stood when
 * it was pressed. Start stores the bar's transform and the collider size, PointerDownHandle
 * records the starting position, and each PointerDragHandle call works from those values.
 * BlockedAt can veto a step, which leaves the bar where the last accepted step put it.
 */
#include "modes/balloon/BarDrag.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/ItemHandler.h"
#include "shell/GameManager.h"

namespace game::balloon {

bool BarDrag::CheckReferences(std::string& field, std::string& message) const {
  if (!min || !max) {
    // With both ends missing, "min" is the one reported.
    field = min ? "max" : "min";
    message = "a track bar needs both ends of its track";
    return false;
  }
  if (!itemHandler) {
    field = "itemHandler";
    message = "a track bar needs the ItemHandler of the bar it moves";
    return false;
  }
  return true;
}

void BarDrag::Start() {
  ItemController::Start();
  playsound = true;
  // A capsule is preferred over a box; with neither, size keeps its zero default.
  if (auto* capsule = GetComponent<engine::CapsuleCollider2D>())
    size = capsule->size;
  else if (auto* box = GetComponent<engine::BoxCollider2D>())
    size = box->size;
  if (auto* handler = itemHandler.Get()) bar = &handler->transform();
}

void BarDrag::PointerDownHandle() {
  ItemController::PointerDownHandle();
  if (auto* b = bar.Get()) barStartPos = b->position();
}

bool BarDrag::BlockedAt(engine::Vec2 centre) const {
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!physics) return false;
  auto* gm = GameManager::Instance();
  engine::LayerMask mask = gm ? gm->layerMaskDetechClick : 0;
  const engine::Transform* self = bar.Get();
  for (engine::Collider2D* c : physics->OverlapBoxAll(centre, size, 0, mask)) {
    const engine::Transform& t = c->transform();
    // The bar's own colliders, and those of its children, lie in the tested box too and would
    // otherwise block every small step.
    if (self && (&t == self || t.IsChildOf(*self))) continue;
    if (t.gameObject().GetComponentInParent<ItemHandler>()) return true;
  }
  return false;
}

void BarDrag::PointerDragHandle(engine::Vec2 diff) {
  auto* b = bar.Get();
  auto* lo = min.Get();
  auto* hi = max.Get();
  if (!b || !lo || !hi) return;
  if (playsound) {
    playsound = false;
    PlaySound("DragBar");
  }
  engine::Vec2 target = barStartPos + diff;
  if (BlockedAt(target)) return;
  engine::Vec2 p = b->position();
  // The two markers may be placed in either order. With ends at x = 5 and x = -3 the range becomes
  // -3 to 5, so a target of 7 stops at 5. std::clamp needs its lower bound first, hence the min
  // and max.
  engine::Vec2 l = lo->position(), h = hi->position();
  if (isHorizontal)
    p.x = std::clamp(target.x, std::min(l.x, h.x), std::max(l.x, h.x));
  else
    p.y = std::clamp(target.y, std::min(l.y, h.y), std::max(l.y, h.y));
  b->SetPosition(p);
}

void BarDrag::PointerUpHandle() {
  ItemController::PointerUpHandle();
  playsound = true;
}

}  // namespace game::balloon
