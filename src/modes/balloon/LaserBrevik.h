#pragma once
// The balloon levels' laser: the shared beam, humming only while the level plays and its room
// is on screen; the beam pops a balloon it reaches (a shield holds) and blows up an enemy.

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/render/LineRenderer.h"
#include "shell/Laser.h"

namespace game::balloon {

class LaserBrevik : public Laser {
 public:
  int ID = 0;

  bool CanPlaySound() const override;
  void HitActivation(const engine::RaycastHit2D& hit) override;

  template <class B>
  static void Reflect(B& b) {
    Laser::Reflect(b);
    b.Field("ID", &LaserBrevik::ID);
  }
};

}  // namespace game::balloon
