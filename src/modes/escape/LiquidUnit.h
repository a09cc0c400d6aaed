#pragma once
// One particle of a poured escape liquid (LarvaUnit for lava, WaterUnit for water): a body with
// a circle trigger that the engine's liquid grid pairs with its neighbours, its stone look as
// first child (hidden) and its liquid look as second child.
//
// Where lava meets water both turn to stone, and the stone spreads through each pool: a
// particle touching a stone particle of its own kind turns too. Stone is solid, heavier
// (gravity 2) and harmless; 0.1 s after turning it steams ("WaterBoiling") and its liquid look
// goes. A particle landing at 2 units/s or faster makes its splash or knock.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::escape {

class LiquidUnit : public engine::Component {
 public:
  static constexpr float kStoneGravityScale = 2;
  static constexpr float kSteamDelay = 0.1f;
  static constexpr float kSteamSeconds = 2;
  static constexpr float kHitSpeed = 2;

  engine::Ref<engine::Rigidbody2D> myBody;
  engine::Ref<engine::CircleCollider2D> myCollider;
  engine::Ref<engine::GameObject> stoneObj;
  engine::PhysicsMaterial2D stonePhysicMaterial{0.8f, 0};
  bool isStone = false;

  void Awake() override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void ChangeStone();

  template <class B>
  static void ReflectUnit(B& b) {
    b.Field("stonePhysicMaterial", &LiquidUnit::stonePhysicMaterial);
    b.Field("isStone", &LiquidUnit::isStone);
  }

 protected:
  virtual bool IsLava() const = 0;

 private:
  void Steam();
};

class LarvaUnit : public LiquidUnit {
 public:
  template <class B>
  static void Reflect(B& b) {
    ReflectUnit(b);
  }

 protected:
  bool IsLava() const override { return true; }
};

class WaterUnit : public LiquidUnit {
 public:
  template <class B>
  static void Reflect(B& b) {
    ReflectUnit(b);
  }

 protected:
  bool IsLava() const override { return false; }
};

}  // namespace game::escape
