/*
 * Runs the end of a balloon level, from the win or the pop through to the screen that follows.
 * WinGame and LoseGame decide what happens, and a routine for each outcome stops play, waits, and
 * then shows the result or pushes a popup. LevelManager's isPlaying is the shared gate that keeps
 * a finished level from ending again. BrevikRevive carries the room and level of a pop beyond this
 * manager's life.
 */
#include "modes/balloon/BrevikManager.h"

#include <string>

#include "engine/core/World.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BrevikRevive.h"
#include "modes/balloon/LevelManager.h"
#include "shell/CanvasManager.h"
#include "shell/EventVariables.h"
#include "shell/LevelWin.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"
#include "shell/eModeGame.h"

namespace game::balloon {

void BrevikManager::Start() {
  auto* canvas = CanvasManager::Instance();
  if (canvas) canvas->ClearAllCacheUI();
  if (canvas) canvas->Init(CanvasManager::kDefaultFolder, "MainUI/BrevikMenu");
  if (auto* audio = AudioManager::Instance())
    audio->PLayMusicIngame(static_cast<int>(eModeGame::Brevik));
}

bool BrevikManager::IsPlaying() const {
  auto* level = LevelManager::Instance();
  // Without a LevelManager nothing counts as playing, so a win or an unforced loss is then
  // ignored.
  return level && level->isPlaying;
}

void BrevikManager::EndPlay() {
  if (auto* level = LevelManager::Instance()) level->isPlaying = false;
}

void BrevikManager::WinGame() {
  if (!IsPlaying()) return;
  Raise(world(), EventVariables::EndGame);
  isRevive = false;
  StartRoutine("WinGame", WinRoutine());
}

engine::Routine BrevikManager::WinRoutine() {
  BrevikRevive::Instance().idRoomRevive = 0;
  if (auto* camera = CameraManager::Instance()) camera->idRoomCurrent = 0;
  // Play stops before the first wait, so a pop during the pauses is turned away by LoseGame.
  EndPlay();
  co_await engine::Wait::Seconds(kWinPause);
  PlaySound("Confetti");
  if (auto* effect = effectWin.Get()) effect->Play();
  co_await engine::Wait::Seconds(kConfettiPause);
  Raise(world(), EventVariables::EndGame);
  auto& user = UserConfig::Instance();
  // The level number moves on only after both pauses, 2 + 2 = 4 seconds into the routine, and
  // before the result is shown.
  user.LevelBrevik.Set(user.LevelBrevik() + 1);
  LevelWin::AdvanceProgress(world());
  LevelWin::ShowResultOrContinue(world());
}

void BrevikManager::LoseGame(bool forceLose) {
  // A forced lose comes from the revive popup, after play has already stopped.
  if (!forceLose && !IsPlaying()) return;
  auto& revive = BrevikRevive::Instance();
  int room = CurrentRoom();
  revive.idRoomRevive = room;
  // Stored together with the room because RoomFor gives the room back only when the level numbers
  // match.
  revive.levelPlay = UserConfig::Instance().LevelPlay();
  Raise(world(), EventVariables::EndGame);
  PlaySound("BalloonBoom");
  PlaySound("PlayerScream");
  TrackingManager::Track("lv_lose_" + std::to_string(UserConfig::Instance().LevelPlay()));
  if (forceLose) {
    isRevive = false;
    EndPlay();
    if (auto* canvas = CanvasManager::Instance()) canvas->Push("Popups/LosePopup");
    return;
  }
  // A pop in room 0 goes straight to the loss. A first pop in room 2 sets isRevive and offers the
  // revive; another pop while the flag is still set falls through to the loss, which clears it.
  if (!isRevive && room != 0) {
    isRevive = true;
    StartRoutine("Revive", ReviveRoutine());
    return;
  }
  isRevive = false;
  StartRoutine("LoseGame", LoseRoutine());
}

engine::Routine BrevikManager::ReviveRoutine() {
  EndPlay();
  co_await engine::Wait::Seconds(kRevivePause);
  Raise(world(), EventVariables::EndGame);
  if (auto* canvas = CanvasManager::Instance()) canvas->Push("Popups/RevivePopup");
}

engine::Routine BrevikManager::LoseRoutine() {
  // Undoes the room LoseGame has just stored, so RoomFor gives 0 and the next try starts at the
  // bottom.
  BrevikRevive::Instance().idRoomRevive = 0;
  EndPlay();
  co_await engine::Wait::Seconds(kLosePause);
  Raise(world(), EventVariables::EndGame);
  if (auto* canvas = CanvasManager::Instance()) canvas->Push("Popups/LosePopup");
}

}  // namespace game::balloon
