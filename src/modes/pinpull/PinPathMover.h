#pragma once
// Slides a pin, track pin or lever platform through its path points (relative to where it
// starts) when told to: the whole path or one step per call, forward or reversed, once or on
// every call. It stands in for the engine's path mover on the pieces of this mode.

#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"
#include "modes/pinpull/PathMotion.h"

namespace game::pinpull {

class PinPathMover : public engine::Component, public PathMotion {
 public:
  std::vector<engine::Vec2> pathPoints{{0, 0}};  // point 0 is the resting position
  float forwardSpeed = 8;                         // units per second
  engine::Ease forwardEase = engine::Ease::InQuad;
  float backSpeed = 8;
  engine::Ease backEase = engine::Ease::InQuad;
  float startDelay = 0;
  bool repeatOnEveryCall = false;
  bool reverseOnEveryCall = false;
  bool stepByStep = false;

  void Awake() override;

  void Move() override;
  float TimeToNextPoint() const override;
  void Stop() override;

  int currentPoint() const { return current_; }
  bool moving() const { return moving_; }

  template <class B>
  static void Reflect(B& b) {
    using C = PinPathMover;
    b.Field("pathPoints", &C::pathPoints);
    b.Field("forwardSpeed", &C::forwardSpeed);
    b.Field("forwardEase", &C::forwardEase);
    b.Field("backSpeed", &C::backSpeed);
    b.Field("backEase", &C::backEase);
    b.Field("startDelay", &C::startDelay);
    b.Field("repeatOnEveryCall", &C::repeatOnEveryCall);
    b.Field("reverseOnEveryCall", &C::reverseOnEveryCall);
    b.Field("stepByStep", &C::stepByStep);
  }

 private:
  void MoveTo(int index, bool forward, float delay);
  engine::Vec2 origin_{};
  int current_ = 0;
  int previous_ = 0;
  int direction_ = 1;
  bool moved_ = false;
  bool moving_ = false;
};

}  // namespace game::pinpull
