#pragma once
// The root of every racing level template: which car the player drives, where the police car
// comes from and the hint that waits for the first swipe. The level manager reads it when the
// loader hands the level over.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::racing {

class PlayerRacingController;

class LevelRacingController : public engine::Component {
 public:
  engine::Ref<PlayerRacingController> player;
  engine::Ref<engine::Transform> policeSpawnPoint;
  engine::Ref<engine::GameObject> tutorial;

  template <class B>
  static void Reflect(B& b) {
    b.Field("player", &LevelRacingController::player);
    b.Field("policeSpawnPoint", &LevelRacingController::policeSpawnPoint);
    b.Field("tutorial", &LevelRacingController::tutorial);
  }
};

}  // namespace game::racing
