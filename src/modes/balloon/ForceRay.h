#pragma once
// One ray of an air mover (fan, handle fan, ventilator): its origin is this object, `endPos`
// where it last hit something. The mover casts its rays together each frame and pushes what
// they hit (ForceRayBundle).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/physics/RayBundle.h"

namespace engine {
class GameObject;
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace game::balloon {

class ForceRay : public engine::Component {
 public:
  engine::Vec2 endPos{};
  engine::Ref<engine::GameObject> ray;

  void Awake() override;
  // Where the ray starts (the ray object's place), worked out again only when it moved.
  engine::Vec2 origin() const;

  // What the ray met this frame: a hit sets endPos and gets `force` on its body, if it has a
  // dynamic one; a first hit tagged `skipTag` counts as none.
  bool Take(const engine::RaycastHit2D& hit, engine::Vec2 force, const char* skipTag = nullptr);

  template <class B>
  static void Reflect(B& b) {
    b.Field("ray", &ForceRay::ray);
  }

 private:
  mutable engine::Vec2 origin_{};
  mutable uint64_t originVersion_ = 0;  // of the transform origin_ was read from; 0: none
  mutable const engine::Transform* originFrom_ = nullptr;
};

// The rays of one mover, cast each frame as one bundle: the walls of a room stand still, so a
// ray that nothing moved across keeps its last answer instead of walking the physics tree
// again (engine::RayBundle; the answers are the ones a cast per ray gives).
class ForceRayBundle {
 public:
  // Casts every live ray from its origin along `direction` (unlimited) on `mask`, then hands
  // each its answer in order.
  void Push(engine::PhysicsWorld& physics, const std::vector<engine::Ref<ForceRay>>& rays,
            engine::Vec2 direction, engine::LayerMask mask, engine::Vec2 force,
            const char* skipTag = nullptr);
  const engine::RayBundle& bundle() const { return bundle_; }

 private:
  engine::RayBundle bundle_;
  std::vector<ForceRay*> live_;  // scratch, kept for capacity
  std::vector<engine::Vec2> origins_;
};

}  // namespace game::balloon
