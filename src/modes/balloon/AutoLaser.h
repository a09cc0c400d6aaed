#pragma once
// A timed laser: from the level start its beam goes off after `time1` seconds, back on after
// `time2` more, and so on, giving the player a window to slip through.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace game::balloon {

class AutoLaser : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Laser;  // holds the BeamLaser
  float time1 = 1;
  float time2 = 1;

  void Start() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("Laser", &AutoLaser::Laser);
    b.Field("time1", &AutoLaser::time1);
    b.Field("time2", &AutoLaser::time2);
  }

 private:
  engine::Routine Cycle();
};

}  // namespace game::balloon
