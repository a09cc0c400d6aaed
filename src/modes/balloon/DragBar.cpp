/*
 * Moves the bar under the pointer between two markers and picks up the spikes that hit it. A press
 * stores where the bar was grabbed, each drag event places it from that, and release goes to the
 * touch item base.
 */
#include "modes/balloon/DragBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/balloon/BalloonFeedback.h"

namespace game::balloon {

bool DragBar::CheckReferences(std::string& field, std::string& message) const {
  if (pos1 && pos2) return true;
  field = pos1 ? "pos2" : "pos1";
  message = "a drag bar needs both ends of its track";
  return false;
}

void DragBar::Awake() { engine::ColliderPointer::Of(world()); }

void DragBar::OnColliderPointerDown(const engine::ColliderPointerEvent& e) {
  PointerDownHandle();
  Buzz(world(), 7);
  clickedPos = e.world;
  // Keeps the grabbed point under the finger, so the bar does not jump its centre there.
  offSet = transform().position() - clickedPos;
}

void DragBar::OnColliderPointerUp(const engine::ColliderPointerEvent&) { PointerUpHandle(); }

void DragBar::OnColliderPointerDrag(const engine::ColliderPointerEvent& e) {
  PointerDragHandle(e.world - e.pressWorld);
  auto* a = pos1.Get();
  auto* b = pos2.Get();
  if (!a || !b) return;
  mousepos = e.world + offSet;
  engine::Vec2 p = transform().position();
  engine::Vec2 l = a->position(), h = b->position();
  // Min and max let the markers stand in either order: at x 4 and -2, a pointer at 6 stops the bar
  // at 4. lockY frees x, lockX frees y.
  if (lockY) p.x = std::clamp(mousepos.x, std::min(l.x, h.x), std::max(l.x, h.x));
  if (lockX) p.y = std::clamp(mousepos.y, std::min(l.y, h.y), std::max(l.y, h.y));
  transform().SetPosition(p);
}

void DragBar::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject& other = collision.gameObject();
  if (!other.CompareTag("spike")) return;
  // Carried along from now on: it rests on the bar instead of falling on.
  if (auto* rb = other.GetComponent<engine::Rigidbody2D>()) {
    rb->SetVelocity({0, 0});
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  other.transform().SetParent(&transform(), true);
}

}  // namespace game::balloon
