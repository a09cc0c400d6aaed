/*
 * Extends the base laser with a back-and-forth turn, a deadly hit and a hearing range. Update
 * starts a sweep whenever `isRun` is clear, and the tween's completion clears it again, which
 * keeps the laser swinging.
 */
#include "modes/escape/LaserTunnelix.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "modes/escape/PrisonMovement.h"
#include "modes/escape/TunnelixManager.h"

namespace game::escape {

void LaserTunnelix::Update() {
  Laser::Update();
  if (!isAngeLimit) return;
  if (lineRenderer && pointStart) lineRenderer->SetPosition(0, pointStart->position());
  if (!isRun) StartSweep();
}

void LaserTunnelix::StartSweep() {
  isRun = true;
  float from = transform().localRotation();
  // With limits 30 and 90, a laser at 30 turns to 90 and one at any other angle turns to 30. The
  // range of 60 degrees takes 60 * 0.05 = 3 seconds.
  float to = from != minAngle ? minAngle : maxAngle;
  float seconds = (maxAngle - minAngle) * kSecondsPerDegree;
  // The full signed turn, not the shortest way round: a value tween of the angle.
  engine::Ref<LaserTunnelix> self(this);
  engine::tween::Value(
      world(), from, to, seconds,
      [self](float angle) {
        if (auto* me = self.Get()) me->transform().SetLocalRotation(angle);
      },
      this)
      .SetDelay(kRestSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (auto* me = self.Get()) me->isRun = false;
      });
}

void LaserTunnelix::HitActivation(const engine::RaycastHit2D& hit) {
  Laser::HitActivation(hit);
  if (!hit.collider) return;
  // A prisoner's collider may sit on a child, so the body's object is asked first and the
  // collider's own object only without a body.
  engine::GameObject* go = hit.collider->attachedBodyObject();
  if (!go) go = &hit.collider->gameObject();
  if (auto* prisoner = go->GetComponent<PrisonMovement>()) prisoner->Die();
}

bool LaserTunnelix::CanPlaySound() const {
  auto* manager = TunnelixManager::Instance();
  engine::Camera* camera = engine::Camera::Main(world());
  if (!manager || !camera) return false;
  return engine::Vec2::Distance(transform().position(), camera->transform().position()) <=
         manager->width;
}

}  // namespace game::escape
