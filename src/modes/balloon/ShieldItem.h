#pragma once
// The shield bubble's flash where something glances off it: a burst turned away from the hit.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {
class Collider2D;
}

namespace game::balloon {

class ShieldItem : public engine::Component {
 public:
  engine::TemplateRef shieldVfx;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("shieldVfx", &ShieldItem::shieldVfx);
  }
};

}  // namespace game::balloon
