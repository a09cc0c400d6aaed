#include "engine/kit/PathMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void PathMover::Awake() {
  if (!hasOrigin_) {
    origin_ = transform().localPosition() - (points.empty() ? Vec2{} : points[0]);
    hasOrigin_ = true;
  }
  // With reversing calls the first call must go out: start as if the last trip came back.
  dir_ = reverseOnEveryCall ? -1 : 1;
}

void PathMover::Start() {
  if (!scriptedActivation && !stopped_ && points.size() >= 2) Go(1, last());
}

Vec2 PathMover::PointPosition(int index) const {
  if (points.empty()) return origin_;
  return origin_ + points[static_cast<size_t>(Clamp(index))];
}

void PathMover::Plan(int& dir, int& target) const {
  dir = dir_;
  if (reverseOnEveryCall) {
    dir = -dir_;
  } else {
    // At the end of the way it was going, the next trip goes back.
    int from = moving_ ? target_ : at_;
    if ((dir > 0 && from >= last()) || (dir < 0 && from <= 0)) dir = -dir;
  }
  if (stepByStep) {
    // One point on from where it is going; turning back mid-segment, one point back from the
    // segment's far end, which is the point it came from.
    int from = !moving_ ? at_ : (dir == dir_ ? target_ : next_);
    target = Clamp(from + dir);
  } else {
    target = dir > 0 ? last() : 0;
  }
}

void PathMover::Move() {
  if (!repeatOnEveryCall && calls_ > 0) return;
  ++calls_;
  if (points.size() < 2) return;
  stopped_ = false;
  int dir, target;
  Plan(dir, target);
  Go(dir, target);
}

void PathMover::Go(int dir, int target) {
  waitLeft_ = -1;
  if (!moving_) {
    dir_ = dir;
    target_ = target;
    if (target_ == at_) return;
    moving_ = true;
    BeginSegment(at_, at_ + dir_, PointPosition(at_));
    delayLeft_ = startDelay;
    return;
  }
  if (dir != dir_) {
    // Turn back from where it is now, toward the point it came from.
    Vec2 here = transform().localPosition();
    int came = at_;
    at_ = next_;
    dir_ = dir;
    BeginSegment(at_, came, here);
  }
  target_ = target;
}

void PathMover::BeginSegment(int from, int to, Vec2 fromPos) {
  at_ = from;
  next_ = to;
  segFrom_ = fromPos;
  elapsed_ = 0;
  float s = SpeedFor(dir_);
  float dist = Vec2::Distance(fromPos, PointPosition(to));
  segDuration_ = s > 0 ? dist / s : 0;
}

float PathMover::TimeToNextPoint() const {
  if (points.size() < 2 || speed <= 0) return 0;
  int from = at_, to = next_;
  if (!moving_) {
    int dir, target;
    Plan(dir, target);
    to = Clamp(at_ + dir);
  }
  return Vec2::Distance(PointPosition(from), PointPosition(to)) / speed;
}

void PathMover::Stop() {
  moving_ = false;
  stopped_ = true;
  waitLeft_ = -1;
}

void PathMover::Update() {
  float dt = time().deltaTime;
  if (waitLeft_ >= 0 && !moving_) {
    waitLeft_ -= dt;
    if (waitLeft_ < 0 && !stopped_) {
      if (cycle == PathCycle::PingPong)
        Go(at_ >= last() ? -1 : 1, at_ >= last() ? 0 : last());
      else if (cycle == PathCycle::Loop)
        Go(1, last());
    }
    return;
  }
  if (!moving_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  elapsed_ += dt;
  // Several short segments may pass in one frame.
  for (int guard = 0; guard < 64 && moving_; ++guard) {
    float f = segDuration_ > 0 ? elapsed_ / segDuration_ : 1.0f;
    Vec2 to = PointPosition(next_);
    if (f < 1) {
      float e = Evaluate(dir_ > 0 ? ease : backEase, f);
      transform().SetLocalPosition(Vec2::Lerp(segFrom_, to, e));
      return;
    }
    transform().SetLocalPosition(to);
    float spare = elapsed_ - segDuration_;
    at_ = next_;
    if (at_ == target_ || next_ + dir_ < 0 || next_ + dir_ > last()) {
      Arrive();
      return;
    }
    BeginSegment(at_, at_ + dir_, to);
    elapsed_ = spare;
  }
}

void PathMover::Arrive() {
  moving_ = false;
  onArrived(*this);
  if (scriptedActivation || stopped_ || moving_) return;
  if (cycle == PathCycle::PingPong) {
    waitLeft_ = waitAtEnds;
  } else if (cycle == PathCycle::Loop && at_ == last()) {
    // Close the loop: the last point runs straight back to the first, then round again.
    dir_ = 1;
    target_ = 0;
    moving_ = true;
    BeginSegment(last(), 0, PointPosition(last()));
    next_ = 0;
    delayLeft_ = waitAtEnds;
  } else if (cycle == PathCycle::Loop) {
    waitLeft_ = waitAtEnds;
  }
}

}  // namespace engine
