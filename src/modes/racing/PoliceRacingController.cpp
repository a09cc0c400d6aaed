/*
 * Moves the police car between its spawn height and a point beside the player, one tween at a
 * time. Start leads through Chasing to the moment the race may begin; after that, each crash calls
 * MoveForward, whose arrival either loses the race or schedules MoveBack. MoveBack also triggers
 * the road's speed-up.
 */
#include "modes/racing/PoliceRacingController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "modes/racing/GameRacingManager.h"
#include "modes/racing/LevelRacingManager.h"
#include "modes/racing/PlayerRacingController.h"
#include "shell/EventID.h"

namespace game::racing {

namespace tween = engine::tween;

namespace {
PlayerRacingController* PlayerCar() {
  auto* level = LevelRacingManager::Instance();
  return level ? level->player.Get() : nullptr;
}
}  // namespace

void PoliceRacingController::Start() {
  auto& t = transform();
  spawnPos = t.position();
  // Speed based, so the third argument is units per second: 6.5 units at 4 take about 1.6 s.
  tween::MoveY(t, spawnPos.y + kDriveUp, kDriveUpSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { StartRoutine("Chasing", Chasing()); });
}

engine::Routine PoliceRacingController::Chasing() {
  engine::Vec2 at = transform().position();
  // Stored before the race can start, since MoveForward drives to this height. Spawned at y -10,
  // the car rests at -3.5 and later pulls up to -2.
  startPos = {at.x, at.y + kRestRaise};
  auto* level = LevelRacingManager::Instance();
  if (level && !level->startGame)
    if (engine::GameObject* hint = level->tutorial.Get()) hint->SetActive(true);
  co_await engine::Wait::Seconds(kSettleSeconds);
  settled_ = true;
  // This is the flag TouchRacingManager waits for before a command can start the race.
  if (level) level->disableTutor = true;
}

void PoliceRacingController::Update() {
  for (auto& light : listLight)
    if (auto* l = light.Get()) l->transform().SetRotation(l->transform().rotation() + kLightTurn);
}

void PoliceRacingController::MoveBack() {
  PlayerRacingController* car = PlayerCar();
  // A wrecked player is not left behind: the police stays beside the car.
  if (car && car->IsDead()) return;
  auto& t = transform();
  tween::Kill(t);
  tween::MoveY(t, spawnPos.y, kFallBackSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
  // Must precede the post, whose handlers read speedUp to choose between fast and easing.
  if (car) car->speedUp = true;
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::SpeedUpRacing);
}

void PoliceRacingController::MoveForward() {
  PlayerRacingController* car = PlayerCar();
  auto& t = transform();
  // Into a lane next to the player's: the middle beside an outer lane, the left one beside
  // the middle.
  float x = car && car->PosIndex() != 0 ? 0 : -LevelRacingManager::kLaneWidth;
  t.SetPosition({x, t.position().y});
  // A fall-back still pending from an earlier crash would otherwise interrupt this pull-up.
  CancelInvoke("MoveBack");
  tween::Kill(t);
  tween::MoveY(t, startPos.y, kPullUpSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { Arrived(); });
}

void PoliceRacingController::Arrived() {
  PlayerRacingController* car = PlayerCar();
  if (car && car->IsDead()) {
    if (auto* game = GameRacingManager::Instance()) game->Lose();
    return;
  }
  Invoke("MoveBack", kFallBackDelay, [this] { MoveBack(); });
}

}  // namespace game::racing
