/*
 * Turns a contact or a direct Press call into one handle rotation followed by one platform move.
 * Press flips the state, PressRotate tweens the handle, and the tween's completion calls
 * MovePlatform, so the platform starts only after the handle has arrived. isRotating covers that
 * stretch and turns further presses away.
 */
#include "modes/pinpull/LeverPulllBase.h"

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "modes/pinpull/PathMotion.h"
#include "modes/pinpull/PathMoverMotion.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/StickBarrier.h"

namespace game::pinpull {

// Defaulted here because the header only forward-declares PathMoverMotion, and destroying the
// unique_ptr needs the full type.
LeverPulllBase::LeverPulllBase() = default;
LeverPulllBase::~LeverPulllBase() = default;

void LeverPulllBase::MovePlatform() {
  if (moveController)
    if (auto* m = FindPathMotion(*moveController, motion_)) m->Move();
}

void LeverPulllBase::OnTriggerEnter2D(engine::Collider2D&) { Press(); }

void LeverPulllBase::Press() {
  if (isRotating) return;
  isRotating = true;
  isPress = !isPress;
  isRight = !isRight;
  if (myCollider) myCollider->SetEnabled(false);  // the lever reacts only once
  PressRotate();
  Shot(world(), "PressLever", 1, 0);
}

void LeverPulllBase::PressRotate() {
  if (!leverHandleObject) {
    // With no handle there is no tween to end the rotation, so both closing steps happen at once.
    isRotating = false;
    MovePlatform();
    return;
  }
  auto& t = leverHandleObject->transform();
  engine::tween::Kill(t);
  float target = isRight ? rotateRight : rotateLeft;
  engine::Ref<LeverPulllBase> self(this);
  // The third argument is a speed: from -30 to 30 degrees at 90 per second takes about 0.67 s.
  engine::tween::LocalRotate(t, target, speedRotate > 0 ? speedRotate : 90)
      .SetSpeedBased(true)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        self->isRotating = false;
        self->MovePlatform();
      });
}

}  // namespace game::pinpull
