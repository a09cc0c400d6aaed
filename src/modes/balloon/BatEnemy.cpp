/*
 * Keeps a bat wandering for as long as its routine runs: pick a point, work out the leg's
 * duration, move a little each frame, repeat. Contact is handled apart from the movement, by the
 * tag of the object touched.
 */
#include "modes/balloon/BatEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/HazardRules.h"

namespace game::balloon {

void BatEnemy::Start() { StartRoutine("Wander", Wander()); }

engine::Vec2 BatEnemy::PickTarget() {
  auto& random = world().random();
  return {random.Range(minXY.x, maxXY.x), random.Range(minXY.y, maxXY.y)};
}

float BatEnemy::LegSeconds(engine::Vec2 target) const {
  // A larger speed makes a slower bat: a leg of 4 units at 0.5 takes 2 seconds.
  return engine::Vec2::Distance(transform().localPosition(), target) * speed;
}

engine::Routine BatEnemy::Wander() {
  for (;;) {
    engine::Vec2 from = transform().localPosition(), to = PickTarget();
    float seconds = LegSeconds(to);
    for (float t = 0; t < seconds;) {
      co_await engine::Wait::NextFrame();
      t += world().time().deltaTime;
      // The share is capped at 1, so a long last frame lands the bat exactly on its target and not
      // past it.
      float k = t >= seconds ? 1.0f : t / seconds;
      transform().SetLocalPosition(from + (to - from) * k);
    }
    if (seconds <= 0) co_await engine::Wait::NextFrame();  // a zero leg: never spin in place
  }
}

void BatEnemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject& other = collision.gameObject();
  if (other.CompareTag("Player")) {
    if (auto* balloon = RigBalloon(other)) balloon->Death();
  } else if (other.CompareTag("bomb")) {
    gameObject().Destroy();
  }
}

}  // namespace game::balloon
