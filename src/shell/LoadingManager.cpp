/*
 * Runs one background scene load as a coroutine, sending its progress through SetFill until the
 * new scene may activate.
 */
#include "shell/LoadingManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "shell/GameManager.h"

namespace game {

void LoadingManager::Start() {
  // The mode's number doubles as the scene index; with no GameManager the PullThePin value is
  // used.
  auto* gm = GameManager::Instance();
  LoadLevel(gm ? static_cast<int>(gm->currentModeGame) : static_cast<int>(eModeGame::PullThePin));
}

void LoadingManager::LoadLevel(int sceneIndex) { StartRoutine("Load", Load(sceneIndex)); }

void LoadingManager::SetFill(float f) {
  fill = f;
  if (onFillChanged) onFillChanged(f);
}

engine::Routine LoadingManager::Load(int sceneIndex) {
  SetFill(0);
  co_await engine::Wait::RealSeconds(0.1);
  auto op = world().scenes().LoadSceneAsync(sceneIndex);
  op->allowSceneActivation = false;
  while (true) {
    SetFill(op->progress);
    // A progress of 0.9 counts as loaded and shows as a full bar; the 1e-4 slack absorbs float
    // rounding.
    if (op->progress >= 0.9f - 1e-4f) {
      SetFill(1);
      op->allowSceneActivation = true;
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }
}

}  // namespace game
