#pragma once
// The lasers of a pull-the-pin level. Beam lasers (the engine's BeamLaser) are watched by a
// LaserDetectPinPull, which kills what the beam reports hitting, and switched by a blinking
// AutoLaserPinPull or by a LaserAutoShoot that a held item turns on. A LaserPinPull is a line
// laser: it casts from its start point along `directVector` and kills what the cast meets.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {
class BeamLaser;
class LineRenderer;
}  // namespace engine

namespace game::pinpull {

// The beam laser among `go`'s children (or on it).
engine::BeamLaser* BeamOf(engine::GameObject* go);

class LaserDetectPinPull : public engine::Component {
 public:
  engine::Ref<engine::BeamLaser> allLasersInScene;

  // Armed as soon as the level is built, so that a switch sharing the beam (a blinking laser,
  // one switched on by a held item) has the last word on whether it starts on or off.
  void Awake() override;
  template <class B>
  static void Reflect(B& b) {
    b.Field("allLasersInScene", &LaserDetectPinPull::allLasersInScene);
  }
};

class AutoLaserPinPull : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Laser;
  float time1 = 1;      // seconds on
  float time2 = 1;      // seconds off
  float timeDelay = 0;  // seconds off before the first switch-on

  void Start() override;
  // Stops the blinking with the beam off; PlayAuto restarts it from its first wait.
  void StopAuto();
  void PlayAuto();

  template <class B>
  static void Reflect(B& b) {
    b.Field("Laser", &AutoLaserPinPull::Laser);
    b.Field("time1", &AutoLaserPinPull::time1);
    b.Field("time2", &AutoLaserPinPull::time2);
    b.Field("timeDelay", &AutoLaserPinPull::timeDelay);
    b.Check([](const AutoLaserPinPull& a) -> std::optional<engine::FieldProblem> {
      if (a.time1 <= 0 || a.time2 <= 0)
        return engine::FieldProblem{a.time1 <= 0 ? "time1" : "time2",
                                    "a blink lasts more than 0 seconds"};
      if (a.timeDelay < 0) return engine::FieldProblem{"timeDelay", "0 or more seconds"};
      return std::nullopt;
    });
  }

 private:
  engine::Routine Blink(bool firstDelay);
};

class LaserAutoShoot : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Laser;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  template <class B>
  static void Reflect(B& b) {
    b.Field("Laser", &LaserAutoShoot::Laser);
  }
};

class LaserPinPull : public engine::Component {
 public:
  engine::Ref<engine::Transform> pointStart;
  engine::Ref<engine::LineRenderer> lineRenderer;
  // The cast's direction. Nothing in the rules sets it; left at (0, 0) the laser shoots along
  // its own right axis, which is how its art points.
  engine::Vec2 directVector{};
  std::vector<std::string> layerMaskBlockLaser;

  static constexpr float kReach = 1000;

  void Start() override;
  void Update() override;
  engine::Vec2 Direction() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("pointStart", &LaserPinPull::pointStart);
    b.Field("lineRenderer", &LaserPinPull::lineRenderer);
    b.Field("directVector", &LaserPinPull::directVector);
    b.Field("layerMaskBlockLaser", &LaserPinPull::layerMaskBlockLaser);
  }

 private:
  engine::LayerMask mask_ = 0;
};

}  // namespace game::pinpull
