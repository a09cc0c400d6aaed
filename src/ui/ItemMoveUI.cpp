/*
 * Each frame converts the target's screen position into the parent's coordinates and steps toward
 * it, then on arrival runs the callback and recycles the item.
 */
#include "ui/ItemMoveUI.h"

#include "engine/core/Time.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "shell/CanvasPoint.h"

namespace game {

void ItemMoveUI::SetTarget(engine::Transform& to, std::function<void()> onArrival) {
  target = &to;
  callback = std::move(onArrival);
}

void ItemMoveUI::Update() {
  engine::Transform* to = target.Get();
  engine::Transform* layer = transform().parent();
  if (!to || !layer) return;
  engine::Vec2 goal = CanvasPoint::AnchoredIn(*layer, CanvasPoint::OnScreen(*to));
  engine::Vec2 at = transform().localPosition();
  engine::Vec2 delta = goal - at;
  float distance = delta.Length();
  if (distance <= kArriveDistance) {
    // Both fields are emptied before the call, so the recycled item keeps neither an old target
    // nor an old callback.
    auto done = std::move(callback);
    callback = nullptr;
    target = nullptr;
    if (done) done();
    engine::ObjectPoolExtensions::Recycle(gameObject());
    return;
  }
  float step = speed * time().deltaTime;
  transform().SetLocalPosition(step >= distance ? goal : at + delta * (step / distance));
}

}  // namespace game
