/*
 * Takes prisoners off the manager's list as they board and lets the emptied list decide the win.
 * InteractCharacter does the bookkeeping at once; the timed show is left to two routines, GetIn
 * for each boarding and DriveOff once per flag.
 */
#include "modes/escape/GoalFlag.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "modes/escape/LevelEffects.h"
#include "modes/escape/PrisonMovement.h"
#include "modes/escape/TunnelixManager.h"
#include "shell/CameraManager.h"
#include "shell/EventVariables.h"

namespace game::escape {

void GoalFlag::InteractCharacter(PrisonMovement& player) {
  auto* manager = TunnelixManager::Instance();
  if (!manager || player.boarding() || player.dead()) return;
  manager->RemoveCharacter(&player.transform(), false);
  Emit(world(), EventVariables::ResetTargetCamera);
  player.ClimbCar();
  ++boardings_;
  StartRoutine(GetIn());
  // Tested after the removal above, so with one prisoner left the list is empty here and this
  // boarding wins. `drivingOff_` keeps the win from being declared twice.
  if (!manager->characters.empty() || drivingOff_) return;
  drivingOff_ = true;
  Emit(world(), EventVariables::DisableControl);
  if (auto* camera = CameraManager::Instance()) camera->SetTargetFollow(&transform());
  StartRoutine("DriveOff", DriveOff());
  manager->WinGame();
}

engine::Routine GoalFlag::GetIn() {
  co_await engine::Wait::Seconds(kGetInDelay);
  Vibrate(world(), 5);
  if (auto* skeleton = car.Get()) {
    skeleton->ClearTracks();
    skeleton->SetAnimation(0, "get_in", false);
    skeleton->AddAnimation(0, "idle", true);
  }
}

engine::Routine GoalFlag::DriveOff() {
  if (auto* banner = textWin.Get()) {
    banner->gameObject().SetActive(true);
    banner->SetAnimation(0, "win" + std::to_string(world().random().Range(1, 7)), false);
    banner->transform().SetLocalScale(transform().localScale());
  }
  co_await engine::Wait::Seconds(1);
  PlayShot(world(), "Car");
  co_await engine::Wait::Seconds(1);
  // Two seconds after the win the camera lets go, before the car moves; otherwise it would travel
  // along with it.
  if (auto* camera = CameraManager::Instance()) camera->FollowNothing();
  if (auto* smoke = vfx_Smoke.Get()) smoke->SetActive(true);
  if (auto* skeleton = car.Get()) {
    skeleton->ClearTracks();
    skeleton->SetAnimation(0, "run_start", false);
    skeleton->AddAnimation(0, "run", true);
  }
  // With an x scale of 0.5 the car covers 20 * 0.5 = 10 units, and a negative scale sends it left.
  float distance = kDriveDistance * transform().localScale().x;
  engine::tween::MoveX(transform(), transform().position().x + distance, kDriveSeconds)
      .SetEase(animationCurve);
}

}  // namespace game::escape
