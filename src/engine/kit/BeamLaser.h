#pragma once
// A laser beam drawn from its object along `direction` (object space) to the first collider
// it meets on `hitLayers`, or to `maxDistance`. While on it casts every frame and reports the
// hit through onHit (collider and point), each frame it touches something.

#include <string>
#include <vector>

#include "engine/anim/Signal.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"

namespace engine {

class Collider2D;

class BeamLaser : public Drawable {
 public:
  Vec2 direction{1, 0};
  float maxDistance = 30;
  std::vector<std::string> hitLayers;  // layer names; empty: every layer rays test by default
  float width = 0.1f;
  Color color = Color::Hex(0xff2b4a);
  Color coreColor = Color::Hex(0xfff0f4);
  bool startOn = true;

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("direction", &BeamLaser::direction);
    b.Field("maxDistance", &BeamLaser::maxDistance);
    b.Field("hitLayers", &BeamLaser::hitLayers);
    b.Field("width", &BeamLaser::width);
    b.Field("color", &BeamLaser::color);
    b.Field("coreColor", &BeamLaser::coreColor);
    b.Field("startOn", &BeamLaser::startOn);
  }

  void Awake() override;
  void Update() override;
  void Draw(Renderer& renderer) override;

  void SetOn(bool on);
  void TurnOn() { SetOn(true); }
  void TurnOff() { SetOn(false); }
  bool isOn() const { return on_; }
  // Casts now (the frame's Update does it too) and returns whether something was hit.
  bool Cast();

  Vec2 origin() const;
  Vec2 endPoint() const { return end_; }
  Collider2D* hitCollider() const { return hit_.Get(); }
  LayerMask mask() const { return mask_; }

  Signal<Collider2D&, Vec2> onHit;

 private:
  bool on_ = false;
  LayerMask mask_ = 0;
  Vec2 end_{};
  Ref<Collider2D> hit_;
};

}  // namespace engine
