/*
 * Takes the car, police spawn point and start hint from a loaded level, places the police car and
 * runs the start countdown. SpawnLevel has to come first, since it resets the race state and fills
 * the references that SpawnPolice and Countdown read.
 */
#include "modes/racing/LevelRacingManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "modes/racing/LevelRacingController.h"
#include "modes/racing/PlayerRacingController.h"
#include "modes/racing/PoliceRacingController.h"
#include "shell/EventID.h"

namespace game::racing {

void LevelRacingManager::SpawnLevel(int) {
  engine::GameObject* level = levelSpawn.Get();
  auto* controller = level ? level->GetComponent<LevelRacingController>() : nullptr;
  // Leaves before anything is reset, so the earlier references and flags stay as they were.
  if (!controller) {
    engine::Debug::LogError("The racing level has no LevelRacingController on its root");
    return;
  }
  player = controller->player;
  policeSpawnPoint = controller->policeSpawnPoint;
  tutorial = controller->tutorial;
  startGame = false;
  disableTutor = false;
  currTimeCountdown = kRaceSeconds;
  if (!tutorial)
    engine::Debug::LogError("Racing level " + level->name() +
                            " has no start hint (LevelRacingController.tutorial): the race can "
                            "never start");
}

void LevelRacingManager::SpawnPolice() {
  engine::Transform* spawn = policeSpawnPoint.Get();
  PlayerRacingController* car = player.Get();
  if (!spawn || !car) return;
  engine::Vec2 at = spawn->position();
  // Shifts by whole lanes into the player's lane: a PosIndex of 2 gives two lane widths along x
  // from the spawn point.
  at.x += kLaneWidth * static_cast<float>(car->PosIndex());
  engine::GameObject* go = world().Instantiate(policeTemplate.path, at, 0);
  if (!go) return;  // the load error is already logged
  police = go->GetComponent<PoliceRacingController>();
  if (!police) {
    engine::Debug::LogError("The police car template \"" + policeTemplate.path +
                            "\" has no PoliceRacingController on its root");
    return;
  }
  police->posIndex = car->PosIndex();
}

void LevelRacingManager::StartCountdown() { StartRoutine("Countdown", Countdown()); }

engine::Routine LevelRacingManager::Countdown() {
  while (true) {
    co_await engine::Wait::Seconds(1);
    currTimeCountdown -= 1;
    // Posted before the end check, so listeners also hear of zero: from 2 it posts at 1 and at 0,
    // and then the car moves off.
    if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateRacingTime);
    if (currTimeCountdown > 0) continue;
    // The car may be gone or dead by the time the count ends; the routine then just finishes.
    if (PlayerRacingController* car = player.Get(); car && !car->IsDead()) car->MoveForward();
    co_return;
  }
}

}  // namespace game::racing
