#include "modes/pinpull/PinPathMover.h"

#include <algorithm>

#include "engine/anim/Tweens.h"

namespace game::pinpull {

namespace tw = engine::tween;

void PinPathMover::Awake() { origin_ = transform().localPosition(); }

float PinPathMover::TimeToNextPoint() const {
  if (pathPoints.size() < 2 || forwardSpeed <= 0) return 0;
  // Once a move has begun, the leg it is on; before any move, the first leg.
  int from = moved_ ? previous_ : 0;
  int to = moved_ ? current_ : 1;
  return engine::Vec2::Distance(pathPoints[static_cast<size_t>(from)],
                                pathPoints[static_cast<size_t>(to)]) /
         forwardSpeed;
}

void PinPathMover::Stop() {
  tw::Kill(transform());
  moving_ = false;
}

void PinPathMover::Move() {
  if (pathPoints.size() < 2) return;
  if (moved_ && !repeatOnEveryCall) return;
  // The first call goes forward; with reverseOnEveryCall each later one turns round first.
  if (reverseOnEveryCall && moved_) direction_ = -direction_;
  moved_ = true;
  const int last = static_cast<int>(pathPoints.size()) - 1;
  // At either end of the path the only way is back.
  if (current_ + direction_ > last || current_ + direction_ < 0) direction_ = -direction_;
  int target = stepByStep ? current_ + direction_ : (direction_ > 0 ? last : 0);
  if (target == current_) return;
  MoveTo(target, direction_ > 0, startDelay);
}

void PinPathMover::MoveTo(int index, bool forward, float delay) {
  tw::Kill(transform());
  engine::Vec2 to = origin_ + pathPoints[static_cast<size_t>(index)];
  float speed = forward ? forwardSpeed : backSpeed;
  float d = engine::Vec2::Distance(transform().localPosition(), to);
  float seconds = speed > 0 ? d / speed : 0;
  moving_ = true;
  previous_ = current_;
  current_ = index;
  engine::Ref<PinPathMover> self(this);
  tw::LocalMove(transform(), to, seconds)
      .SetEase(forward ? forwardEase : backEase)
      .SetDelay(delay)
      .OnComplete([self] {
        if (self) self->moving_ = false;
      });
}

}  // namespace game::pinpull
