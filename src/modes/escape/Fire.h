#pragma once
// A fire in the way: it burns any prisoner that walks into it until water puts it out. Each
// water drop that reaches it is used up, whether the fire still burns or not.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace game::escape {

class Fire : public engine::Component {
 public:
  static constexpr float kShrinkSeconds = 0.5f;

  bool canHitCharacter = true;
  engine::Ref<engine::Transform> graphic;  // the flames
  engine::TemplateRef smoke;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("canHitCharacter", &Fire::canHitCharacter);
    b.Field("graphic", &Fire::graphic);
    b.Field("smoke", &Fire::smoke);
  }
};

}  // namespace game::escape
