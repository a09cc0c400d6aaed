/*
 * Keeps the latest lane command in num and offers it to the player's car each frame. The first
 * command also starts the race, provided the police has settled and the hint is showing. The car
 * itself refuses commands it cannot take yet, so holding one makes it act as soon as it can.
 */
#include "modes/racing/TouchRacingManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "modes/racing/InputHandel.h"
#include "modes/racing/LevelRacingManager.h"
#include "modes/racing/PlayerRacingController.h"
#include "modes/racing/PoliceRacingController.h"
#include "shell/EventID.h"

namespace game::racing {

void TouchRacingManager::Awake() {
  auto& commands = InputHandel::Commands::Of(world());
  auto life = LifetimeToken();
  commands.left.Connect([this] { MoveLeft(); }, life);
  commands.right.Connect([this] { MoveRight(); }, life);
  commands.stop.Connect([this] { StopMove(); }, life);
}

bool TouchRacingManager::StartRaceIfDue() {
  auto* level = LevelRacingManager::Instance();
  // True here only means there is nothing to start; before the police settles, AttemptMove still
  // refuses because startGame is false.
  if (!level || level->startGame || !level->disableTutor) return true;
  engine::GameObject* hint = level->tutorial.Get();
  if (!hint || !hint->activeSelf()) return false;
  // Set before returning to Update, so the command that starts the race also changes lane in the
  // same frame.
  level->startGame = true;
  hint->SetActive(false);
  if (auto* police = level->police.Get()) police->MoveBack();
  level->StartCountdown();
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateRacingTime);
  return true;
}

void TouchRacingManager::Update() {
  if (num != 0 && StartRaceIfDue())
    if (auto* level = LevelRacingManager::Instance())
      if (auto* car = level->player.Get()) car->AttemptMove(num);
  // A command is retried every frame until its touch, or its arrow key, is let go.
  auto* input = world().Get<engine::Input>();
  // Checked after the attempt, so a command released this frame still gets one try.
  if (input && (input->GetMouseButtonUp(0) || input->GetKeyUp(engine::KeyCode::LeftArrow) ||
                input->GetKeyUp(engine::KeyCode::RightArrow)))
    num = 0;
}

}  // namespace game::racing
