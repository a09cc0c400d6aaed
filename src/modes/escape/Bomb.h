#pragma once
// A bomb lying in a prisoner's way. The first prisoner to bump into it (one not already
// carrying a bomb) picks it up lit and stands holding it for `duration` seconds; then it
// explodes without harming its carrier, who runs on. The blast breaks every GroundBreak and
// BoxBreak within `radius` on `layerBombExplosion` and sets off other bombs at once; a bomb
// set off that way only bursts (it breaks nothing) and lets its own carrier go.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

namespace game::escape {

class PrisonMovement;

class Bomb : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> vfx_loop;  // the lit fuse
  engine::TemplateRef vfx_explosion;
  std::vector<std::string> layerBombExplosion;  // layer names
  float duration = 2;                           // fuse seconds
  float radius = 2;                             // blast radius
  bool activation = false;
  engine::Ref<engine::Rigidbody2D> rigid2D;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  void Activation(PrisonMovement& player);
  // Another bomb's blast: burst now, breaking nothing.
  void ExplosionDirectly();
  PrisonMovement* carrier() const { return carrier_.Get(); }

  template <class B>
  static void Reflect(B& b) {
    b.Field("vfx_loop", &Bomb::vfx_loop);
    b.Field("vfx_explosion", &Bomb::vfx_explosion);
    b.Field("layerBombExplosion", &Bomb::layerBombExplosion);
    b.Field("duration", &Bomb::duration);
    b.Field("radius", &Bomb::radius);
    b.Check([](const Bomb& bomb) -> std::optional<engine::FieldProblem> {
      if (bomb.duration <= 0)
        return engine::FieldProblem{"duration", "must be more than 0 seconds"};
      if (bomb.radius <= 0) return engine::FieldProblem{"radius", "must be more than 0"};
      return std::nullopt;
    });
  }

 private:
  engine::Routine Fuse();
  void Explode();
  void Release();
  engine::Ref<PrisonMovement> carrier_;
  bool exploded_ = false;
};

}  // namespace game::escape
