#pragma once
// A bat flapping about its patch of the level: from the start it flies in straight legs to
// random points of its area (local coordinates), each leg taking its length × `speed`
// seconds. Touching the character pops the balloon; a bomb takes it out at once.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace game::balloon {

class BatEnemy : public engine::Component {
 public:
  engine::Vec2 minXY{-1, -1};
  engine::Vec2 maxXY{1, 1};
  float speed = 0.5f;  // seconds per unit of travel

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // The next point the bat flies to: uniform in its area.
  engine::Vec2 PickTarget();
  // How long a leg from here to `target` takes.
  float LegSeconds(engine::Vec2 target) const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("minXY", &BatEnemy::minXY);
    b.Field("maxXY", &BatEnemy::maxXY);
    b.Field("speed", &BatEnemy::speed);
  }

 private:
  engine::Routine Wander();
};

}  // namespace game::balloon
