#pragma once
// A liquid particle of a pull-the-pin level (water, lava, gas): a small physics body with a
// trigger circle (`myCollider`) that meets its neighbours through the physics world's liquid
// grid, and a tagged solid circle (`colliderCheck`) that others test. It owns the one change a
// particle can make: turning to stone.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game::pinpull {

class Unit : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRender;
  engine::Ref<engine::Rigidbody2D> myBody;
  engine::Ref<engine::Collider2D> myCollider;
  engine::Ref<engine::Collider2D> colliderCheck;
  engine::PhysicsMaterial2D normalPhysicMaterial;
  engine::PhysicsMaterial2D stonePhysicMaterial{0.8f, 0.0f};

  // The stone look shows this long after the particle turned solid.
  static constexpr float kStoneLookDelay = 0.1f;
  // Seconds the boiling effect stays before it is released.
  static constexpr float kBoilingSeconds = 2.0f;
  // Stone falls heavier than liquid.
  static constexpr float kStoneGravityScale = 2.0f;

  bool isStone() const { return isStone_; }
  void ChangeStone();

  template <class B>
  static void Reflect(B& b) {
    b.Field("spriteRender", &Unit::spriteRender);
    b.Field("myBody", &Unit::myBody);
    b.Field("myCollider", &Unit::myCollider);
    b.Field("colliderCheck", &Unit::colliderCheck);
    b.Field("normalPhysicMaterial", &Unit::normalPhysicMaterial);
    b.Field("stonePhysicMaterial", &Unit::stonePhysicMaterial);
  }

 protected:
  // Called kStoneLookDelay after ChangeStone: the stone tag, the boiling effect and sound;
  // kinds add their look.
  virtual void SetStatusForChangeStone();

  // Swaps a kind's liquid look for its stone look.
  static void ShowStoneLook(engine::GameObject* liquidLook, engine::GameObject* stoneLook);
  // Plays `name` when the particle lands while falling at 2 units/s or more.
  void ImpactSound(const engine::Collision2D& collision, const char* liquidSound);

 private:
  bool isStone_ = false;
};

}  // namespace game::pinpull
