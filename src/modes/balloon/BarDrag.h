#pragma once
// A bar dragged along its track between two end markers, on one axis. It stops where it is
// rather than slide onto another draggable item.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "modes/balloon/ItemController.h"

namespace game::balloon {

class BarDrag : public ItemController {
 public:
  engine::Ref<engine::Transform> min;
  engine::Ref<engine::Transform> max;
  bool isHorizontal = true;
  engine::Vec2 barStartPos{};
  engine::Vec2 size{};
  engine::Ref<engine::Transform> bar;
  bool playsound = true;

  void Start() override;
  void PointerDownHandle() override;
  void PointerDragHandle(engine::Vec2 diff) override;
  void PointerUpHandle() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    ItemController::Reflect(b);
    b.Field("min", &BarDrag::min);
    b.Field("max", &BarDrag::max);
    b.Field("isHorizontal", &BarDrag::isHorizontal);
  }

 private:
  bool BlockedAt(engine::Vec2 centre) const;
};

}  // namespace game::balloon
