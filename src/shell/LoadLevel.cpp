#include "shell/LoadLevel.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/LevelHandOvers.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"

namespace game {

namespace {
bool IsPlayableMode(int mode) {
  return mode >= static_cast<int>(eModeGame::Brevik) && mode <= static_cast<int>(eModeGame::Racing);
}
}  // namespace

void LoadLevel::Start() {
  auto* gm = GameManager::Instance();
  if (gm && gm->isTest)
    TestLoad();
  else
    NormalLoad(true);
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
      return {};
  }
  return base + std::to_string(level);
}

std::optional<LoadLevel::Choice> LoadLevel::ChooseLevel(std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Choice> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  auto* rc = RemoteConfigStore::Instance();
  if (!rc) return fail("no remote configuration holder, so no level sequence");
  const auto& lv = rc->levelConfig.Lv;
  int levelPlay = UserConfig::Instance().LevelPlay();
  if (levelPlay < 1 || static_cast<size_t>(levelPlay) > lv.size())
    return fail("LevelPlay " + std::to_string(levelPlay) + " is outside the level sequence (1.." +
                std::to_string(lv.size()) + ")");
  auto read = [&](int index, LevelEntry& out) {
    const std::string& text = lv[static_cast<size_t>(index)];
    auto parsed = LevelEntry::Parse(text);
    if (!parsed) {
      if (error)
        *error = "level sequence entry " + std::to_string(index + 1) + " \"" + text +
                 "\" is not mode-level-background (three decimal numbers)";
      return false;
    }
    out = *parsed;
    return true;
  };
  Choice c;
  if (!read(levelPlay - 1, c.entry)) return std::nullopt;
  if (!IsPlayableMode(c.entry.mode) && c.entry.mode != static_cast<int>(eModeGame::Map))
    return fail("level sequence entry " + std::to_string(levelPlay) + " \"" + c.entry.ToString() +
                "\" names no game mode");
  c.mode = c.entry.mode;
  c.level = c.entry.level;
  // A race is played between an escape entry and the non-escape entry after it, once for each
  // background number of that following entry.
  if (rc->gameConfig.modeRacingOn && levelPlay >= 2) {
    LevelEntry previous;
    if (!read(levelPlay - 2, previous)) return std::nullopt;
    int racing = UserConfig::Instance().LevelRacing();
    if (c.mode != static_cast<int>(eModeGame::Tunnelix) &&
        previous.mode == static_cast<int>(eModeGame::Tunnelix) &&
        racing == c.entry.background + 1) {
      c.mode = static_cast<int>(eModeGame::Racing);
      c.level = racing;
    }
  }
  return c;
}

void LoadLevel::Fail(std::string message) {
  lastError_ = std::move(message);
  engine::Debug::LogError("Level load stopped: " + lastError_);
}

void LoadLevel::NormalLoad(bool withBackground) {
  lastError_.clear();
  std::string error;
  auto choice = ChooseLevel(&error);
  if (!choice) return Fail(error);
  if (auto* gm = GameManager::Instance()) gm->currentBG = choice->entry.background;
  if (withBackground) ShowBackground(choice->entry.background);
  LoadCurrentLevel(choice->mode, choice->level);
}

void LoadLevel::LoadCurrentLevel() { NormalLoad(false); }

void LoadLevel::ShowBackground(int number) {
  if (bgs.empty()) return;
  size_t index = number >= 0 && static_cast<size_t>(number) < bgs.size()
                     ? static_cast<size_t>(number)
                     : bgs.size() - 1;
  if (auto* bg = bgs[index].Get()) bg->SetActive(true);
}

void LoadLevel::LoadCurrentLevel(int mode, int level) {
  if (mode < 0 || mode > static_cast<int>(eModeGame::Racing))
    return Fail("mode " + std::to_string(mode) + " is not a game mode");
  std::string path = LevelPath(mode, level);
  // Checked before anything changes, so a level that cannot load is not counted as started.
  if (!path.empty() && !world().resources().Exists(path))
    return Fail("the level template \"" + path + "\" does not exist");

  auto* gm = GameManager::Instance();
  if (gm) gm->coinCollect = 0;
  auto& user = UserConfig::Instance();
  bool racing = mode == static_cast<int>(eModeGame::Racing);
  int number = racing ? user.LevelRacing() : user.LevelPlay();
  std::string prefix = racing ? "race_" : "lv_";
  if (user.IsNewLevel() != 0) {
    TrackingManager::Track(prefix + "retry_" + std::to_string(number));
  } else {
    user.SetIsNewLevel(1);
    TrackingManager::Track(prefix + "start_" + std::to_string(number));
  }
  if (gm) gm->currentModeGame = static_cast<eModeGame>(mode);
  if (path.empty()) return;  // the city map, or no mode: nothing to place
  if (mode == static_cast<int>(eModeGame::PullThePin)) engine::Debug::Log(path);
  if (currentLevel) return;
  Place(mode, path);
}

bool LoadLevel::Place(int mode, const std::string& path) {
  auto& handOvers = LevelHandOvers::Of(world());
  auto loaded = world().resources().Load(path);
  if (!loaded) {
    Fail(loaded.error().Describe());
    return false;
  }
  if (auto* check = handOvers.FindCheck(static_cast<eModeGame>(mode)))
    if (auto problem = (*check)(*loaded.value())) {
      Fail(*problem);
      return false;
    }
  auto placed = world().resources().Instantiate(*loaded.value());
  if (!placed) {
    Fail(placed.error().Describe());
    return false;
  }
  engine::GameObject* level = placed.value();
  currentLevel = level;
  std::any payload;
  if (auto* handOver = handOvers.Find(static_cast<eModeGame>(mode))) payload = (*handOver)(*level);
  if (auto* bus = world().Get<engine::EventBus>()) bus->Emit(EventVariables::LoadLevel, payload);
  return true;
}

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
    return Fail("the test level \"" + path + "\" does not exist");
  Place(static_cast<int>(mode), path);
}

void LoadLevel::DestroyCurrentLevel() {
  engine::GameObject* level = currentLevel.Get();
  if (!level) return;
  level->SetActive(false);
  level->Destroy();
  currentLevel.Reset();
}

}  // namespace game
