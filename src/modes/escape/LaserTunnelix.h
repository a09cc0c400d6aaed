#pragma once
// The escape laser: its beam kills the prisoner it meets, it hums only within the manager's
// `width` of the camera, and with `isAngeLimit` it sweeps between `minAngle` and `maxAngle`
// (local degrees) at 20° a second, resting 3 s at each end. A sweep always starts towards
// `minAngle` unless the laser already points there.

#include "engine/core/Reflection.h"
#include "shell/Laser.h"

namespace game::escape {

class LaserTunnelix : public Laser {
 public:
  static constexpr float kSecondsPerDegree = 0.05f;
  static constexpr float kRestSeconds = 3;

  bool isAngeLimit = false;
  float minAngle = 0;
  float maxAngle = 0;
  bool isRun = false;

  void Update() override;
  void HitActivation(const engine::RaycastHit2D& hit) override;
  bool CanPlaySound() const override;

  template <class B>
  static void Reflect(B& b) {
    Laser::Reflect(b);
    b.Field("isAngeLimit", &LaserTunnelix::isAngeLimit);
    b.Field("minAngle", &LaserTunnelix::minAngle);
    b.Field("maxAngle", &LaserTunnelix::maxAngle);
    b.Check([](const LaserTunnelix& l) -> std::optional<engine::FieldProblem> {
      if (l.isAngeLimit && l.minAngle >= l.maxAngle)
        return engine::FieldProblem{"minAngle", "a sweeping laser needs minAngle below maxAngle"};
      return std::nullopt;
    });
  }

 private:
  void StartSweep();
};

}  // namespace game::escape
