#pragma once
// The race's state, one per racing scene: the player's and the police car, the start hint, the
// countdown, and whether the race may start (the police car has settled) or has started.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/WorldSingleton.h"

namespace game::racing {

class PlayerRacingController;
class PoliceRacingController;

class LevelRacingManager : public engine::Component,
                           public engine::WorldSingleton<LevelRacingManager> {
 public:
  // Seconds of the countdown a race lasts.
  static constexpr float kRaceSeconds = 20;
  // Lanes are this far apart; the police car is created in the player's lane.
  static constexpr float kLaneWidth = 1.3f;

  engine::Ref<PlayerRacingController> player;
  engine::Ref<PoliceRacingController> police;
  engine::Ref<engine::Transform> policeSpawnPoint;
  engine::Ref<engine::GameObject> tutorial;
  engine::TemplateRef policeTemplate;
  engine::Ref<engine::GameObject> levelSpawn;
  bool startGame = false;
  bool disableTutor = false;
  float currTimeCountdown = kRaceSeconds;

  // Takes the player, the spawn point and the hint from the placed level (the number is not
  // used: the loader already chose the template).
  void SpawnLevel(int id);
  // Creates the police car at the spawn point, in the player's lane.
  void SpawnPolice();
  void StartCountdown();
  // Seconds left, truncated toward zero.
  int GetTimneCountdown() const { return static_cast<int>(currTimeCountdown); }

  template <class B>
  static void Reflect(B& b) {
    b.Field("policeTemplate", &LevelRacingManager::policeTemplate);
    b.Field("currTimeCountdown", &LevelRacingManager::currTimeCountdown);
    b.Check([](const LevelRacingManager& m) -> std::optional<engine::FieldProblem> {
      if (m.policeTemplate.empty())
        return engine::FieldProblem{"policeTemplate",
                                    "the racing scene needs the police car's template "
                                    "(e.g. \"Racing/PoliceCar\")"};
      return std::nullopt;
    });
  }

 private:
  engine::Routine Countdown();
};

}  // namespace game::racing
