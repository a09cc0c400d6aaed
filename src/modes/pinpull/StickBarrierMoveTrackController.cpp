/*
 * Makes a physical bar chase a drawn bar that slides along a path. Start matches their shape and
 * pose, FixedUpdate steers the body toward the drawing, and MoveActivated starts the next slide.
 * Pulls are refused until the slide's time has passed, after which the bar can be pulled again.
 */
#include "modes/pinpull/StickBarrierMoveTrackController.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PathMotion.h"
#include "modes/pinpull/PathMoverMotion.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/StickBarrier.h"

namespace game::pinpull {

StickBarrierMoveTrackController::StickBarrierMoveTrackController() = default;
StickBarrierMoveTrackController::~StickBarrierMoveTrackController() = default;

PathMotion* StickBarrierMoveTrackController::mover() const {
  return FindPathMotion(pathMover ? *pathMover : gameObject(), motion_);
}

void StickBarrierMoveTrackController::Start() {
  // The physical bar copies the drawn bar's shape and pose.
  if (mainSpriteRender && physicSpriteRender) {
    // These are local values, so the two bars coincide only if their parents' poses agree.
    auto& from = mainSpriteRender->transform();
    auto& to = physicSpriteRender->transform();
    auto* a = mainSpriteRender->GetComponent<engine::SpriteRenderer>();
    auto* b = physicSpriteRender->GetComponent<engine::SpriteRenderer>();
    if (a && b) b->size = a->size;
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
  }
}

void StickBarrierMoveTrackController::FixedUpdate() {
  if (!physicBody || !mainSpriteRender) return;
  // The speed grows with the gap and fades as it closes. If speedMove were 50 and the fixed step
  // 0.02, the factor would be 1 and a gap of 2 would give a speed of 2.
  engine::Vec2 delta = mainSpriteRender->transform().position() - physicBody->position();
  physicBody->SetVelocity(delta * (speedMove * time().fixedDeltaTime));
}

void StickBarrierMoveTrackController::MoveActivated() {
  if (!isCanActivated) return;
  PathMotion* m = mover();
  if (m) m->Move();
  // Must be set before the routine starts, because the routine waits for this long. Without a path
  // the wait is 0.
  timeDelayActivated = m ? m->TimeToNextPoint() : 0;
  StopRoutine("WaitCanActivated");
  StartRoutine("WaitCanActivated", WaitCanActivated());
  if (canApartTotalStick) {
    if (auto* level = LevelPinPullManager::Instance()) level->ApartTotalStickBarrie();
    // A bar can be pulled many times but is reported to the level only on its first pull.
    canApartTotalStick = false;
  }
  Shot(world(), "StickMove", 1, 0);
}

engine::Routine StickBarrierMoveTrackController::WaitCanActivated() {
  isCanActivated = false;
  co_await engine::Wait::Seconds(timeDelayActivated);
  isCanActivated = true;
}

}  // namespace game::pinpull
