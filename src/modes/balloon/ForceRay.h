#pragma once
// One ray of an air mover (fan, handle fan, ventilator): its origin is this object, `endPos`
// where it last hit something. The mover casts it and pushes what it hits.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {
class GameObject;
class PhysicsWorld;
}  // namespace engine

namespace game::balloon {

class ForceRay : public engine::Component {
 public:
  engine::Vec2 endPos{};
  engine::Ref<engine::GameObject> ray;

  void Awake() override;
  engine::Vec2 origin() const;

  // Casts from the origin along `direction` on `mask`. A hit sets endPos and gets `force` on
  // its body, if it has a dynamic one; a first hit tagged `skipTag` counts as none.
  bool Push(engine::PhysicsWorld& physics, engine::Vec2 direction, engine::LayerMask mask,
            engine::Vec2 force, const char* skipTag = nullptr);

  template <class B>
  static void Reflect(B& b) {
    b.Field("ray", &ForceRay::ray);
  }
};

}  // namespace game::balloon
