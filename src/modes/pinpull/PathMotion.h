#pragma once
// What pins, track pins and lever platforms need from the path mover placed on them: move as
// its settings say (whole path or one step, forward or reversed, once or on every call), the
// time to reach its next point, and stop. The engine's path mover implements it through an
// adapter; any mover that honours these operations serves.

namespace game::pinpull {

class PathMotion {
 public:
  virtual ~PathMotion() = default;
  virtual void Move() = 0;
  // Seconds to reach the next point: distance from the previous point to the next one
  // divided by the forward speed.
  virtual float TimeToNextPoint() const = 0;
  virtual void Stop() = 0;
};

}  // namespace game::pinpull
