#pragma once
// A bomb. It goes off at the first thing it touches (checkpoints and "IgnoreBoom" objects
// aside), taking that thing with it: the character's balloon pops, a laser goes dark and
// vanishes a second later, an enemy is removed, spikes are destroyed. A timed bomb's fuse
// animation calls Explosion(): then everything within `distanceToBomb` is hit the same way.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::balloon {

class Boom : public engine::Component {
 public:
  static constexpr float kLaserGoneAfter = 1.0f;

  float timeLeft = 1;
  engine::TemplateRef deathEffect;
  float distanceToBomb = 2;
  bool isExplode = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // Lights the timed blast (the fuse animation's "Explosion" event calls it).
  void Explosion() { timeLeft = -1; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("timeLeft", &Boom::timeLeft);
    b.Field("deathEffect", &Boom::deathEffect);
    b.Field("distanceToBomb", &Boom::distanceToBomb);
  }

 private:
  void Touched(engine::GameObject& other);
  void Blast();
};

}  // namespace game::balloon
