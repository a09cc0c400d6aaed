/*
 * Picks the level for the player's position, places it in the scene and announces it. Start takes
 * either the test or the normal path. The normal path may switch to another scene instead of
 * placing anything; otherwise it updates the counters and tracking and goes on to Place, which
 * both paths share. Failures along the way end in Fail, which keeps the message and shows a panel
 * to the player. currentLevel refers to the placed level and holds back a second normal placement
 * while it is set.
 */
#include "shell/LoadLevel.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/CampaignProgress.h"
#include "shell/ComingSoonPanel.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/LevelHandOvers.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"

namespace game {

void LoadLevel::Start() {
  auto* gm = GameManager::Instance();
  // With no GameManager the normal load runs.
  if (gm && gm->isTest)
    TestLoad();
  else
    NormalLoad(true);
}

std::string LoadLevel::ModeTitle(int mode) {
  switch (static_cast<eModeGame>(mode)) {
    case eModeGame::Brevik:
      return "Balloon Flight";
    case eModeGame::Tunnelix:
      return "Prison Escape";
    case eModeGame::PullThePin:
      return "Pull the Pin";
    case eModeGame::Racing:
      return "Police Chase";
    default:
      return {};
  }
}

std::string LoadLevel::LevelPath(int mode, int level) {
  const char* base = nullptr;
  switch (static_cast<eModeGame>(mode)) {
    case eModeGame::Brevik:
      base = "Brevik/Level/Level_";
      break;
    case eModeGame::Tunnelix:
      base = "Tunnelix/Level_New/Level_";
      break;
    case eModeGame::PullThePin:
      base = "PinPullLevels/Level_";
      break;
    case eModeGame::Racing:
      base = "RacingLevels/Level_";
      break;
    default:
      // An empty path means that the mode has no level template; LoadCurrentLevel relies on this
      // to stop before placing.
      return {};
  }
  // The number is appended without padding, so Racing level 3 gives "RacingLevels/Level_3".
  return base + std::to_string(level);
}

std::optional<LevelChoice> LoadLevel::ChooseLevel(std::string* error) {
  auto* rc = RemoteConfigStore::Instance();
  if (!rc) {
    if (error) *error = "no remote configuration holder, so no level sequence";
    return std::nullopt;
  }
  auto& user = UserConfig::Instance();
  return LevelChoice::Choose(rc->levelConfig.Lv, user.LevelPlay(), user.LevelRacing(),
                             rc->gameConfig.modeRacingOn, error);
}

// `mode` only selects the panel's title, and callers that have no usable mode pass 0. The title is
// not used once the campaign is finished.
void LoadLevel::Fail(std::string message, int mode) {
  lastError_ = std::move(message);
  engine::Debug::LogError("Level load stopped: " + lastError_);
  // Never an empty scene: the coming-soon panel says so and its button moves the player on.
  bool finished = CampaignProgress::Finished(UserConfig::Instance());
  const char* why = finished ? "You have played every level. New levels are on their way!"
                             : "This level is not ready yet. Skip it and play on!";
  // The end of the campaign is the game's, not the last level's mode.
  ComingSoonPanel::ShowIn(world(), finished ? "Tumbletown" : ModeTitle(mode), why);
}

void LoadLevel::NormalLoad(bool withBackground) {
  // Cleared first, so an earlier failure does not outlast a load that succeeds.
  lastError_.clear();
  std::string error;
  auto choice = ChooseLevel(&error);
  if (!choice) return Fail(error, 0);
  // Each mode's managers live only in that mode's scene (the racing ones only in scene 5): a
  // level of another mode is played there. This scene places nothing, sends nothing and
  // changes nothing; the other scene's loader makes the same choice, so there is no bounce.
  // The fade of the scene change that brought us here is still up and covers the second one.
  int here = world().scenes().activeSceneIndex();
  // A scene index of 0 or below does not redirect, so the level is placed right there. In scene 3,
  // a choice with mode 5 loads scene 5 and returns.
  if (here > 0 && here != choice->mode) {
    engine::Debug::Log("Level " + LevelPath(choice->mode, choice->level) + " is played in scene " +
                       std::to_string(choice->mode));
    world().scenes().LoadScene(choice->mode);
    return;
  }
  // Set only after the redirect test, so the background number changes just in the scene that goes
  // on to load the level.
  if (auto* gm = GameManager::Instance()) gm->currentBG = choice->entry.background;
  if (withBackground) ShowBackground(choice->entry.background);
  LoadCurrentLevel(choice->mode, choice->level);
}

// Makes the whole choice again, including a possible change of scene, but leaves the background
// objects as they are.
void LoadLevel::LoadCurrentLevel() { NormalLoad(false); }

void LoadLevel::ShowBackground(int number) {
  if (bgs.empty()) return;
  // Numbers out of range fall back to the last background: with four of them, 2 gives index 2,
  // while 4 and -1 both give 3. The sign is tested before the cast, which would turn a negative
  // number into a huge one.
  size_t index = number >= 0 && static_cast<size_t>(number) < bgs.size()
                     ? static_cast<size_t>(number)
                     : bgs.size() - 1;
  if (auto* bg = bgs[index].Get()) bg->SetActive(true);
}

void LoadLevel::LoadCurrentLevel(int mode, int level) {
  if (mode < 0 || mode > static_cast<int>(eModeGame::Racing))
    return Fail("mode " + std::to_string(mode) + " is not a game mode", 0);
  std::string path = LevelPath(mode, level);
  // Checked before anything changes, so a level that cannot load is not counted as started.
  if (!path.empty() && !world().resources().Exists(path))
    return Fail("the level template \"" + path + "\" does not exist", mode);

  auto* gm = GameManager::Instance();
  if (gm) gm->coinCollect = 0;
  auto& user = UserConfig::Instance();
  bool racing = mode == static_cast<int>(eModeGame::Racing);
  // Races are counted by their own number, so their tracking events do not mix with those of the
  // campaign position.
  int number = racing ? user.LevelRacing() : user.LevelPlay();
  std::string prefix = racing ? "race_" : "lv_";
  // A nonzero IsNewLevel means the level was started before. The first load of level 7 sends
  // "lv_start_7" and later ones "lv_retry_7", until LevelWin::AdvanceProgress sets the value back
  // to 0.
  if (user.IsNewLevel() != 0) {
    TrackingManager::Track(prefix + "retry_" + std::to_string(number));
  } else {
    user.IsNewLevel.Set(1);
    TrackingManager::Track(prefix + "start_" + std::to_string(number));
  }
  if (gm) gm->currentModeGame = static_cast<eModeGame>(mode);
  if (path.empty()) return;  // the city map, or no mode: nothing to place
  if (mode == static_cast<int>(eModeGame::PullThePin)) engine::Debug::Log(path);
  // By now the coin tally, the tracking and the mode have been updated even if a level is still in
  // place; only the placement is skipped. DestroyCurrentLevel has to come first when a fresh copy
  // is wanted.
  if (currentLevel) return;
  Place(mode, path);
}

// Returns true only once the level is in the scene and handed over. Each earlier failure has
// already been reported through Fail, so callers need not report it again.
bool LoadLevel::Place(int mode, const std::string& path) {
  auto& handOvers = LevelHandOvers::Of(world());
  auto loaded = world().resources().Load(path);
  if (!loaded) {
    Fail(loaded.error().Describe(), mode);
    return false;
  }
  // The check sees the template before any object is made from it, so a rejected level leaves
  // nothing to remove. A mode with no registered check goes straight on.
  if (auto* check = handOvers.FindCheck(static_cast<eModeGame>(mode)))
    if (auto problem = (*check)(*loaded.value())) {
      Fail(*problem, mode);
      return false;
    }
  auto placed = world().resources().Instantiate(*loaded.value());
  if (!placed) {
    Fail(placed.error().Describe(), mode);
    return false;
  }
  engine::GameObject* level = placed.value();
  // Set before the hand-over and the event, so code that they run can already find the level here.
  currentLevel = level;
  std::any payload;
  // The hand-over has to finish before the event goes out, because its return value is the
  // payload. A mode without one sends an empty payload.
  if (auto* handOver = handOvers.Find(static_cast<eModeGame>(mode))) payload = (*handOver)(*level);
  if (auto* bus = world().Get<engine::EventBus>()) bus->Emit(EventVariables::LoadLevel, payload);
  return true;
}

// Loads one fixed level for the mode set on the GameManager, bypassing the campaign choice, the
// tracking and the currentLevel test. Modes not listed in the switch place nothing and report no
// error.
void LoadLevel::TestLoad() {
  lastError_.clear();
  auto* gm = GameManager::Instance();
  eModeGame mode = gm ? gm->currentModeGame : eModeGame::None;
  std::string path;
  switch (mode) {
    case eModeGame::PullThePin:
      path = "PinPullLevels/Level_29";
      break;
    case eModeGame::Brevik:
      path = "Brevik/Level/Level_6";
      break;
    case eModeGame::Tunnelix:
      path = "Tunnelix/Level/Level_106";
      break;
    default:
      return;
  }
  if (!world().resources().Exists(path))
    return Fail("the test level \"" + path + "\" does not exist", static_cast<int>(mode));
  Place(static_cast<int>(mode), path);
}

void LoadLevel::DestroyCurrentLevel() {
  engine::GameObject* level = currentLevel.Get();
  // With nothing placed the call has no effect, so it can be repeated.
  if (!level) return;
  level->SetActive(false);
  level->Destroy();
  // Emptied at once, so the test in LoadCurrentLevel lets the next level be placed straight after
  // this call.
  currentLevel.Reset();
}

}  // namespace game
