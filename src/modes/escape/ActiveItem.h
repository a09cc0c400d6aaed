#pragma once
// A tappable obstacle (a crate, a plank, a rock): a press on it blows it away. This is the
// player's one way to act on an escape level.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/kit/ColliderPointer.h"

namespace game::escape {

class ActiveItem : public engine::Component, public engine::ColliderPointerHandler {
 public:
  engine::TemplateRef vfx_Explosion;

  void Awake() override;
  void OnColliderPointerDown(const engine::ColliderPointerEvent& e) override;
  // What a press does: a buzz, a burst, and the item is gone.
  void Activate();

  template <class B>
  static void Reflect(B& b) {
    b.Field("vfx_Explosion", &ActiveItem::vfx_Explosion);
  }
};

}  // namespace game::escape
