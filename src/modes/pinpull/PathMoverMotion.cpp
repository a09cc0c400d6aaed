/*
 * Forwards the motion calls to an engine path mover; without one, Move and Stop do nothing and the
 * time is 0.
 */
#include "modes/pinpull/PathMoverMotion.h"

#include "engine/kit/PathMover.h"

namespace game::pinpull {

PathMoverMotion::PathMoverMotion(engine::PathMover& mover) : mover_(&mover) {}

void PathMoverMotion::Move() {
  if (mover_) mover_->Move();
}

float PathMoverMotion::TimeToNextPoint() const { return mover_ ? mover_->TimeToNextPoint() : 0.0f; }

void PathMoverMotion::Stop() {
  if (mover_) mover_->Stop();
}

}  // namespace game::pinpull
