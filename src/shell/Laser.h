#pragma once
// The base of the level lasers of the escape and balloon modes: a beam from `pointStart` along
// the laser's own up axis (its local z rotation + 90°) to the first collider on
// `layerMaskBlockLaser`, drawn by a two-point line, with a hit effect at its end and a looping
// hum on the laser's own audio source.
//
// The hum plays while the mode says the laser may be heard (CanPlaySound, false here) and
// sound effects are on; it stops as soon as either stops holding, so switching sound effects
// off in the settings silences a humming laser at once. A mode's laser overrides
// HitActivation (what the beam does to what it meets), CanPlaySound and, for sweeps, Update.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class AudioSource;
class LineRenderer;
}  // namespace engine

namespace game {

class Laser : public engine::Component {
 public:
  engine::Ref<engine::Transform> pointStart;
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::vector<std::string> layerMaskBlockLaser;  // layer names
  engine::Ref<engine::Transform> hitVfx;
  engine::TemplateRef explosionVfx;
  engine::Ref<engine::AudioSource> audioSource;  // the hum; the laser's own source if unset
  bool playSound = true;                         // true while the hum is not playing

  template <class B>
  static void Reflect(B& b) {
    b.Field("pointStart", &Laser::pointStart);
    b.Field("lineRenderer", &Laser::lineRenderer);
    b.Field("layerMaskBlockLaser", &Laser::layerMaskBlockLaser);
    b.Field("hitVfx", &Laser::hitVfx);
    b.Field("explosionVfx", &Laser::explosionVfx);
    b.Field("audioSource", &Laser::audioSource);
    b.Field("playSound", &Laser::playSound);
  }
  bool CheckReferences(std::string& field, std::string& message) const override;

  void Start() override;
  // The hum, then the beam.
  void Update() override;

  // The beam met `hit`: the line ends there and the hit effect sits on it.
  virtual void HitActivation(const engine::RaycastHit2D& hit);
  // Whether the mode lets this laser be heard now.
  virtual bool CanPlaySound() const { return false; }

  // The beam's direction in the world.
  engine::Vec2 BeamDirection() const;
  engine::LayerMask blockMask() const { return mask_; }
  bool humming() const;

 protected:
  void UpdateHum();
  void CastBeam();

 private:
  engine::LayerMask mask_ = 0;
};

}  // namespace game
