/*
 * Opens the race screen and music, then turns the first call of Win or Lose into the race's single
 * result. Finish advances the stored racing level, reports it with the coin tally, records the
 * outcome on the game manager and hands over to ShowResult, which opens either the lottery or the
 * result popup.
 */
#include "modes/racing/GameRacingManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"

namespace game::racing {

void GameRacingManager::Start() {
  if (auto* canvas = CanvasManager::Instance()) {
    canvas->ClearAllCacheUI();
    canvas->Init(CanvasManager::kDefaultFolder, "MainUI/RacingMenu");
  }
  if (auto* audio = AudioManager::Instance()) audio->PLayMusicIngame(kMusic);
}

void GameRacingManager::Win() { Finish(true); }

void GameRacingManager::Lose() { Finish(false); }

void GameRacingManager::Finish(bool won) {
  // One result per race: a crash during the speed-off must not also count as caught.
  if (finished_) return;
  finished_ = true;
  auto* bus = world().Get<engine::EventBus>();
  if (won && bus) bus->Emit(EventVariables::EndGame);
  auto& user = UserConfig::Instance();
  // A lost race advances the level too, and the report below uses the new number: a win at 4
  // stores 5 and sends race_com_5.
  user.LevelRacing.Set(user.LevelRacing() + 1);
  auto* gm = GameManager::Instance();
  int coins = gm ? gm->coinCollect : 0;
  TrackingManager::Track((won ? "race_com_" : "race_lose_") + std::to_string(user.LevelRacing()),
                         {{"coin_earn", static_cast<int64_t>(coins)}});
  // On a loss EndGame goes out after the level has advanced, on a win before it, so a listener
  // reading LevelRacing sees different values.
  if (!won && bus) bus->Emit(EventVariables::EndGame);
  if (gm) gm->lastRaceWon = won;
  ShowResult(won);
}

void GameRacingManager::ShowResult(bool won) {
  auto* canvas = CanvasManager::Instance();
  if (!canvas) return;
  auto& user = UserConfig::Instance();
  const auto* config = RemoteConfigStore::Instance();
  const auto& listed = config ? config->lotteryConfig.LevelShowLottery : std::vector<int>{};
  // A listed level gets the lottery in place of the result popup, won or lost.
  if (std::find(listed.begin(), listed.end(), user.LevelPlay()) != listed.end()) {
    canvas->Init(CanvasManager::kDefaultFolder, "Popups/LotteryPopup");
    return;
  }
  Params params;
  params.Add(user.LevelPlay() < user.BestLevelPlay());
  params.Add(won);
  canvas->Init(CanvasManager::kDefaultFolder, "Popups/WinPopup", std::move(params));
}

}  // namespace game::racing
