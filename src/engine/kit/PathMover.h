#pragma once
// Moves its object through a list of points given relative to where the object starts
// (point 0 is the resting place), one segment after another at a speed and easing, forward
// or back. Pins slide out with it, track pins step along their track, levers move platforms.
//
// Settings: a start delay before each movement; scripted activation (it waits for Move);
// repeat on every call (otherwise only the first Move moves it); reverse on every call (each
// Move first turns the direction of travel, so calls alternate out and back); step by step
// (each Move goes to the next point only; otherwise the whole path). A mover that is not
// scripted starts by itself and follows its cycle (once, back and forth, or round).

#include <functional>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class PathCycle { Once, PingPong, Loop };
inline const EnumNames<PathCycle>& NamesOf(PathCycle) {
  static const EnumNames<PathCycle> names{
      {"Once", PathCycle::Once}, {"PingPong", PathCycle::PingPong}, {"Loop", PathCycle::Loop}};
  return names;
}

class PathMover : public Component {
 public:
  std::vector<Vec2> points{{0, 0}, {1, 0}};
  float speed = 2;  // units per second, forward
  Ease ease = Ease::Linear;
  float backSpeed = 2;
  Ease backEase = Ease::Linear;
  float startDelay = 0;
  bool scriptedActivation = true;
  bool repeatOnEveryCall = false;
  bool reverseOnEveryCall = false;
  bool stepByStep = false;
  PathCycle cycle = PathCycle::Once;  // movers that run by themselves
  float waitAtEnds = 0;               // pause at each end of a cycle

  template <class B>
  static void Reflect(B& b) {
    b.Field("points", &PathMover::points);
    b.Field("speed", &PathMover::speed);
    b.Field("ease", &PathMover::ease);
    b.Field("backSpeed", &PathMover::backSpeed);
    b.Field("backEase", &PathMover::backEase);
    b.Field("startDelay", &PathMover::startDelay);
    b.Field("scriptedActivation", &PathMover::scriptedActivation);
    b.Field("repeatOnEveryCall", &PathMover::repeatOnEveryCall);
    b.Field("reverseOnEveryCall", &PathMover::reverseOnEveryCall);
    b.Field("stepByStep", &PathMover::stepByStep);
    b.Field("cycle", &PathMover::cycle);
    b.Field("waitAtEnds", &PathMover::waitAtEnds);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Starts a movement as the settings say (see above).
  void Move();
  // Seconds to the next point: the distance from the previous point to the next one over the
  // forward speed. During a movement, of the segment under way.
  float TimeToNextPoint() const;
  // Stops where it is (a self-running mover stops cycling).
  void Stop();

  bool isMoving() const { return moving_; }
  // The point last reached (the one it rests at when not moving).
  int currentPoint() const { return at_; }
  int direction() const { return dir_; }
  int moveCalls() const { return calls_; }
  // Where a point is in the parent's space.
  Vec2 PointPosition(int index) const;

  // After every movement that ends at its target point.
  Signal<PathMover&> onArrived;

 private:
  int last() const { return static_cast<int>(points.size()) - 1; }
  int Clamp(int i) const { return Mathf::Clamp(i, 0, last()); }
  // The direction and target a Move would take now, without changing anything.
  void Plan(int& dir, int& target) const;
  void Go(int dir, int target);
  void BeginSegment(int from, int to, Vec2 fromPos);
  void Arrive();
  float SpeedFor(int dir) const { return dir > 0 ? speed : backSpeed; }

  Vec2 origin_{};
  bool hasOrigin_ = false;
  int at_ = 0, next_ = 0, target_ = 0;
  int dir_ = 1;
  int calls_ = 0;
  bool moving_ = false;
  bool stopped_ = false;
  float delayLeft_ = 0, elapsed_ = 0, segDuration_ = 0, waitLeft_ = -1;
  Vec2 segFrom_{};
};

}  // namespace engine
