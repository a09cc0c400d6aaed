/*
 * Takes a pull-the-pin level from loading to its result. InitLevel starts an attempt; WaitWin or
 * Lose ends it by scheduling DelayShowWin or DelayShowLose, which emit EndGame and lead to the
 * next screen. Stored progress lives in UserConfig and is advanced in DelayShowWin, so a loss
 * leaves it as it was.
 */
#include "modes/pinpull/GamePinPullManager.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "modes/pinpull/CameraPinPullController.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullServices.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/EventVariables.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "shell/eModeGame.h"
#include "ui/GameMenu.h"

namespace game::pinpull {

void GamePinPullManager::Awake() {
  if (!IsPlaying) {
    WaitingSpawnLevel = true;
    IsIntro = true;
    currentLevel = UserConfig::Instance().LevelPullThePin();
  }
}

void GamePinPullManager::Start() {
  ClearScreenCache(world());
  OpenScreen(world(), "MainUI/PinPullMenu", {});
  // The scene's level bar asks this flow whether the level has settled and whether it runs.
  if (auto* bar = GameMenu::Instance()) {
    // The callbacks hold a Ref and test it on each call instead of capturing this, so both answer
    // false once the Ref yields null.
    engine::Ref<GamePinPullManager> self(this);
    bar->levelSettled = [self] {
      auto* m = self.Get();
      return m && (m->WaitingSpawnLevel || m->IsWin || m->IsLose);
    };
    bar->flowRunning = [self] { return self.Get() != nullptr; };
  }
  auto* s = Services(world());
  if (s && s->playMusic)
    s->playMusic(static_cast<int>(eModeGame::PullThePin));
  else if (auto* audio = AudioManager::Instance())
    audio->PLayMusicIngame(static_cast<int>(eModeGame::PullThePin));
}

void GamePinPullManager::InitLevel() {
  // A result still pending from the previous attempt must never show.
  CancelInvoke();
  IsPlaying = false;
  IsIntro = true;
  WaitingSpawnLevel = true;
  currentLevel = UserConfig::Instance().LevelPullThePin();
  if (auto* level = LevelPinPullManager::Instance()) level->SpawnLevel(currentLevel);
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::ResetGameMenu);
  // Queued after CancelInvoke(), which would otherwise drop it too. Until it fires, a loss from
  // the previous attempt still blocks Lose() and CanCheck().
  Invoke("ResetResult", kResetDelay, [this] {
    IsWin = false;
    IsLose = false;
  });
}

void GamePinPullManager::WaitWin() {
  auto* level = LevelPinPullManager::Instance();
  float delay = (level && level->CheckCutScene()) ? kWinDelayCutScene : kWinDelay;
  Invoke("DelayShowWin", delay, [this] { DelayShowWin(); });
}

void GamePinPullManager::Lose() {
  // IsLose is set right below, so further deadly contacts during the 2 s wait stop here and one
  // attempt logs and schedules a single loss.
  if (IsLose || !IsPlaying || IsWin) return;
  IsLose = true;
  if (auto* cam = CameraPinPullController::Instance()) cam->MoveToCharacter(true);
  auto& user = UserConfig::Instance();
  LogEvent(world(), "lv_lose_" + std::to_string(user.LevelPlay()));
  Invoke("DelayShowLose", kLoseDelay, [this] { DelayShowLose(); });
}

void GamePinPullManager::DelayShowWin() {
  auto& user = UserConfig::Instance();
  user.LevelPullThePin.Set(user.LevelPullThePin() + 1);
  // Moves the unlock mark only when the level right after it is finished: LevelPlay 8 with the
  // mark at 7 raises it to 8, while replaying level 5 leaves it at 7.
  if (user.LevelPlay() - user.LevelPlayUnlocked() == 1)
    user.LevelPlayUnlocked.Set(user.LevelPlayUnlocked() + 1);
  if (auto* bus = world().Get<engine::EventBus>()) bus->Emit(EventVariables::EndGame);
  LogEvent(world(), "lv_com_" + std::to_string(user.LevelPlay()));
  // Must follow the unlock test and the lv_com_ event, which need the number of the level just
  // finished; the code below works with the new number.
  user.LevelPlay.Set(user.LevelPlay() + 1);
  user.IsNewLevel.Set(0);
  // The coins and keys taken here must not stay hidden in the next level, whichever way it
  // is reached (straight on, the lottery or the win popup).
  user.ClearAllItemCollected();

  auto* config = RemoteConfigStore::Instance();
  int mergeLevel = config ? config->gameConfig.mergeLevel : 0;
  // With mergeLevel 5, finishing level 4 tests 5 < 5 and runs straight on, while finishing level 5
  // tests 5 < 6 and shows a result. Without a config the limit is 0.
  if (mergeLevel < user.LevelPlay()) {
    ShowLottery();
  } else {
    // Early levels run straight into the next one without a result screen.
    user.SkinProgress.Set(user.SkinProgress() + 1);
    if (auto* transition = TransitionMenu::Instance())
      transition->Fade(eTypeTransition::ToIngame, true);
  }
}

void GamePinPullManager::ShowLottery() {
  auto& user = UserConfig::Instance();
  const auto* config = RemoteConfigStore::Instance();
  // A missing config means no lottery. After a win LevelPlay is already advanced, so an entry of
  // 10 matches when level 9 has been finished.
  bool lottery =
      config && std::find(config->lotteryConfig.LevelShowLottery.begin(),
                          config->lotteryConfig.LevelShowLottery.end(),
                          user.LevelPlay()) != config->lotteryConfig.LevelShowLottery.end();
  if (lottery) {
    OpenScreen(world(), "Popups/LotteryPopup", {});
  } else {
    OpenScreen(world(), "Popups/WinPopup", {user.LevelPlay() < user.BestLevelPlay(), false});
  }
}

void GamePinPullManager::DelayShowLose() {
  if (auto* bus = world().Get<engine::EventBus>()) bus->Emit(EventVariables::EndGame);
  PushPopup(world(), "Popups/LosePopup");
}

}  // namespace game::pinpull
