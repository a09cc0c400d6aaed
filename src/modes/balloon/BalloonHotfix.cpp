/*
 * Holds a body's vertical speed within a fixed band on every fixed update, and bursts the object
 * when it collides with something tagged bullet, spike or bomb.
 */
#include "modes/balloon/BalloonHotfix.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/physics/Collision2D.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BrevikManager.h"

namespace game::balloon {

void BalloonHotfix::Awake() {
  // A body assigned beforehand is kept; the object's own is only the fallback.
  if (!rb2D) rb2D = GetComponent<engine::Rigidbody2D>();
}

void BalloonHotfix::FixedUpdate() {
  auto* rb = rb2D.Get();
  if (!rb) return;
  engine::Vec2 v = rb->velocity();
  float vy = std::clamp(v.y, kMinRise, kMaxRise);
  if (vy != v.y) rb->SetVelocity({v.x, vy});
}

void BalloonHotfix::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject& other = collision.gameObject();
  if (!other.CompareTag("bullet") && !other.CompareTag("spike") && !other.CompareTag("bomb"))
    return;
  PlaySound("BalloonBoom");
  // The effect is optional: without a manager or a configured effect, the sound still plays and
  // the object is still destroyed.
  if (auto* manager = BrevikManager::Instance(); manager && !manager->balloonVFX.empty())
    engine::ObjectPoolExtensions::Spawn(world(), manager->balloonVFX.path, nullptr,
                                        transform().position());
  gameObject().Destroy();
}

}  // namespace game::balloon
