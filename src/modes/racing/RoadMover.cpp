/*
 * Moves an object down by a speed that SpeedUpRacing switches between fast and easing. Each mover
 * keeps its own speed state, and the shared event keeps them in step. Update asks Moves first, so
 * a halted mover's easing pauses too.
 */
#include "modes/racing/RoadMover.h"

#include <algorithm>

#include "engine/core/World.h"
#include "modes/racing/LevelRacingManager.h"
#include "modes/racing/PlayerRacingController.h"
#include "shell/EventID.h"

namespace game::racing {

void RoadMover::Start() {
  if (auto* channel = world().Get<EventDispatcher>())
    channel->Register(
        EventID::SpeedUpRacing, [this](const std::any&) { OnSpeedUpRacing(); }, LifetimeToken());
}

void RoadMover::OnSpeedUpRacing() {
  auto* level = LevelRacingManager::Instance();
  PlayerRacingController* car = level ? level->player.Get() : nullptr;
  speedIndex = car && car->speedUp ? 1 : -1;
  time = 0;
}

float RoadMover::StepSpeed(float dt) {
  if (speedIndex > 0)
    speed = kFast;
  else if (speedIndex < 0)
    speed = kFast + (kNormal - kFast) * time;
  // Advanced after the speed is computed, so easing starts at exactly 5; the cap at 1 holds it at
  // 4 afterwards.
  if (speedIndex != 0) time = std::min(1.0f, time + kEaseRate * dt);
  return speed;
}

bool RoadMover::Moves() const {
  auto* level = LevelRacingManager::Instance();
  PlayerRacingController* car = level ? level->player.Get() : nullptr;
  // Without a level or car the road keeps scrolling.
  return !car || !car->IsDead();
}

void RoadMover::Update() {
  if (!Moves()) return;
  float dt = world().time().deltaTime;
  float v = StepSpeed(dt);
  auto& t = transform();
  t.SetLocalPosition(t.localPosition() - engine::Vec2{0, v * dt});
  AfterMove();
}

}  // namespace game::racing
