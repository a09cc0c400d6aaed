#include "modes/balloon/DragBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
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

void DragBar::PointerDownHandle() {
  ItemController::PointerDownHandle();
  Buzz(world(), 7);
  auto* input = world().Get<engine::Input>();
  clickedPos = input ? input->pointerWorldPosition() : engine::Vec2{};
  offSet = transform().position() - clickedPos;
}

void DragBar::PointerDragHandle(engine::Vec2 diff) {
  ItemController::PointerDragHandle(diff);
  auto* input = world().Get<engine::Input>();
  auto* a = pos1.Get();
  auto* b = pos2.Get();
  if (!input || !a || !b) return;
  mousepos = input->pointerWorldPosition() + offSet;
  engine::Vec2 p = transform().position();
  engine::Vec2 l = a->position(), h = b->position();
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
