/*
 * Turns the state of mouse button 0 into down, drag and up calls on the handlers of the object
 * under the pointer. PollInput first settles a press kept from earlier frames, then looks for a
 * new one. The pressed object, its collider and the press point persist between frames, so later
 * events go to the same object wherever the pointer is.
 */
#include "engine/kit/ColliderPointer.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ColliderPointer& ColliderPointer::Of(World& world) {
  if (auto* s = world.Get<ColliderPointer>()) return *s;
  return world.AddSystem<ColliderPointer>();
}

std::vector<ColliderPointerHandler*> ColliderPointer::HandlersOf(const GameObject& go) {
  std::vector<ColliderPointerHandler*> out;
  // Inactive or dying objects yield no handlers, so HandlerObjectOf walks on to the parent.
  if (!go.activeInHierarchy() || go.IsDestroying()) return out;
  for (auto& c : go.components()) {
    if (c->IsDestroying() || !c->enabled()) continue;
    if (auto* h = dynamic_cast<ColliderPointerHandler*>(c.get())) out.push_back(h);
  }
  return out;
}

GameObject* ColliderPointer::HandlerObjectOf(Collider2D& collider) {
  for (Transform* t = &collider.transform(); t; t = t->parent())
    if (!HandlersOf(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

GameObject* ColliderPointer::HandlerObjectAt(World& world, Vec2 worldPoint) const {
  auto* physics = world.Get<PhysicsWorld>();
  if (!physics) return nullptr;
  for (Collider2D* c : physics->OverlapPointAll(worldPoint, layerMask))
    if (GameObject* go = HandlerObjectOf(*c)) return go;
  return nullptr;
}

void ColliderPointer::PollInput(World& world) {
  auto* input = world.Get<Input>();
  if (!input) return;
  ColliderPointerEvent e;
  e.screen = input->mousePosition();
  e.world = input->ScreenToWorldPoint(e.screen);

  // A press that is still held from before is dragged or released first, so a release and a
  // new press in the same frame (two quick taps) both arrive.
  if (GameObject* go = pressed_.Get()) {
    e.pressWorld = pressWorld_;
    e.collider = pressedCollider_.Get();
    // Button held but also newly down means the old press ended within this frame: it falls
    // through to the release here and then to the new press below.
    if (input->GetMouseButton(0) && !input->GetMouseButtonDown(0)) {
      for (auto* h : HandlersOf(*go)) h->OnColliderPointerDrag(e);
      return;
    }
    auto* physics = world.Get<PhysicsWorld>();
    // Stays false when the pressed collider is gone or no longer on layerMask.
    if (e.collider && physics)
      for (Collider2D* c : physics->OverlapPointAll(e.world, layerMask))
        if (c == e.collider) e.overPressed = true;
    // Cleared before the handlers run, so pressed() already returns nullptr inside
    // OnColliderPointerUp.
    pressed_.Reset();
    pressedCollider_.Reset();
    for (auto* h : HandlersOf(*go)) h->OnColliderPointerUp(e);
  } else if (pressed_ != nullptr || pressedCollider_ != nullptr) {
    pressed_.Reset();  // the pressed object died while held
    pressedCollider_.Reset();
  }

  // The interface blocks only new presses; a drag or release was already delivered above.
  if (!input->GetMouseButtonDown(0) || input->IsPointerOverUI(e.screen)) return;
  auto* physics = world.Get<PhysicsWorld>();
  if (!physics) return;
  for (Collider2D* c : physics->OverlapPointAll(e.world, layerMask)) {
    GameObject* go = HandlerObjectOf(*c);
    // A collider without a handler on itself or its ancestors does not block the press; the next
    // one under the point is tried.
    if (!go) continue;
    pressed_ = go;
    pressedCollider_ = c;
    pressWorld_ = e.world;
    e.pressWorld = e.world;
    e.collider = c;
    for (auto* h : HandlersOf(*go)) h->OnColliderPointerDown(e);
    return;
  }
}

}  // namespace engine
