#pragma once
// A bar the player drags freely along its track (between two markers, on the unlocked axis).
// Spikes that fall onto it stick and ride along. Its presses on its own collider come from the
// engine's collider-pointer service; the touch item base gives the feedback and the tutorial.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/kit/ColliderPointer.h"
#include "modes/balloon/ItemController.h"

namespace engine {
struct Collision2D;
}

namespace game::balloon {

class DragBar : public ItemController, public engine::ColliderPointerHandler {
 public:
  engine::Vec2 mousepos{}, clickedPos{}, offSet{};
  engine::Ref<engine::Transform> pos1;
  engine::Ref<engine::Transform> pos2;
  bool lockX = false;
  bool lockY = true;

  void Awake() override;
  void OnColliderPointerDown(const engine::ColliderPointerEvent& e) override;
  void OnColliderPointerDrag(const engine::ColliderPointerEvent& e) override;
  void OnColliderPointerUp(const engine::ColliderPointerEvent& e) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    ItemController::Reflect(b);
    b.Field("pos1", &DragBar::pos1);
    b.Field("pos2", &DragBar::pos2);
    b.Field("lockX", &DragBar::lockX);
    b.Field("lockY", &DragBar::lockY);
  }
};

}  // namespace game::balloon
