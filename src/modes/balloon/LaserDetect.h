#pragma once
// A fixed laser emitter of the laser kit: its beam is on from the start, and reaching the
// character's balloon pops it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/kit/BeamLaser.h"

namespace game::balloon {

class LaserDetect : public engine::Component {
 public:
  engine::Ref<engine::BeamLaser> allLasersInScene;

  void Start() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("allLasersInScene", &LaserDetect::allLasersInScene);
  }
};

}  // namespace game::balloon
