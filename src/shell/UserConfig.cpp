#include "shell/UserConfig.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/platform/SettingsArrays.h"
#include "engine/platform/SettingsStore.h"
#include "shell/GameData.h"
#include "shell/GameManager.h"
#include "shell/GameplayVariables.h"
#include "shell/LevelEntry.h"
#include "shell/RemoteConfigStore.h"

namespace game {

namespace GV = GameplayVariables;
using engine::SettingsArrays;

namespace {
int LocalDayOfYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_yday + 1;
}
}  // namespace

int UserConfig::Today() const { return todayDayOfYear ? todayDayOfYear() : LocalDayOfYear(); }

void UserConfig::WriteInt(const char* key, int v) {
  if (store_) store_->SetInt(key, v);
}

void UserConfig::SetLevelPlay(int v) {
  if (v > bestLevelPlay_) SetBestLevelPlay(v);
  levelPlay_ = v;
  WriteInt(GV::LevelPlay, v);
}
void UserConfig::SetBestLevelPlay(int v) {
  bestLevelPlay_ = v;
  WriteInt(GV::BestLevelPlay, v);
}
void UserConfig::SetLevelPlayUnlocked(int v) {
  levelPlayUnlocked_ = v;
  WriteInt(GV::LevelPlayUnlocked, v);
}
void UserConfig::SetLevelBrevik(int v) {
  levelBrevik_ = v;
  WriteInt(GV::LevelBrevik, v);
}
void UserConfig::SetLevelPullThePin(int v) {
  levelPullThePin_ = v;
  WriteInt(GV::LevelPullThePin, v);
}
void UserConfig::SetLevelEscape(int v) {
  levelEscape_ = v;
  WriteInt(GV::LevelEscape, v);
}
void UserConfig::SetLevelRacing(int v) {
  levelRacing_ = v;
  WriteInt(GV::LevelRacing, v);
}
void UserConfig::SetCoin(int v) {
  coin_ = v;
  WriteInt(GV::Coin, v);
}
void UserConfig::SetDiamond(int v) {
  diamond_ = v;
  WriteInt(GV::Diamond, v);
}
void UserConfig::SetStar(int v) {
  star_ = v;
  WriteInt(GV::Star, v);
}
void UserConfig::SetStarProgressLevel(int v) {
  starProgressLevel_ = v;
  WriteInt(GV::StarProgressLevel, v);
}
void UserConfig::SetKey(int v) {
  key_ = v;
  WriteInt(GV::Key, v);
}
void UserConfig::SetCurrentSkinUsing(int v) {
  currentSkinUsing_ = v;
  WriteInt(GV::CurrentSkinUsing, v);
}
void UserConfig::SetCurrentCarUsing(int v) {
  currentCarUsing_ = v;
  WriteInt(GV::CurrentCarUsing, v);
}
void UserConfig::SetSkinProgress(int v) {
  skinProgress_ = v;
  WriteInt(GV::SkinProgress, v);
}
void UserConfig::SetTutMagnet(int v) {
  tutMagnet_ = v;
  WriteInt(GV::TutMagnet, v);
}
void UserConfig::SetIsNewLevel(int v) {
  isNewLevel_ = v;
  WriteInt(GV::IsNewLevel, v);
}
void UserConfig::SetIsTutDecor(int v) {
  isTutDecor_ = v;
  WriteInt(GV::IsTutDecor, v);
}

void UserConfig::SetAreaUnlock(int area, bool v) {
  if (area < 0 || area >= 4) return;
  areaUnlock_[static_cast<size_t>(area)] = v;
  WriteInt(GV::AreaUnlock[area], v ? 1 : 0);
}

bool UserConfig::CheckSkinUnlock(int id) const {
  return std::find(skinUnlocked.begin(), skinUnlocked.end(), id) != skinUnlocked.end();
}
bool UserConfig::CheckCarUnlock(int id) const {
  return std::find(carUnlocked.begin(), carUnlocked.end(), id) != carUnlocked.end();
}
void UserConfig::AddSkinUnlocked(int id) {
  skinUnlocked.push_back(id);
  if (store_) SettingsArrays::SetIntArray(*store_, GV::SkinUnlocked, skinUnlocked);
}
void UserConfig::AddCarUnlocked(int id) {
  carUnlocked.push_back(id);
  if (store_) SettingsArrays::SetIntArray(*store_, GV::CarUnlocked, carUnlocked);
}
void UserConfig::AddItemCollected(int id) {
  ItemCollected.push_back(id);
  if (store_) SettingsArrays::SetIntArray(*store_, GV::ItemCollected, ItemCollected);
}
void UserConfig::ClearAllItemCollected() {
  ItemCollected.clear();
  if (store_) SettingsArrays::SetIntArray(*store_, GV::ItemCollected, ItemCollected);
}

void UserConfig::UnlockItemArea(int area, int type, int id) {
  if (area < 0 || area >= 4) return;
  auto& list = itemAreaUnlock[static_cast<size_t>(area)];
  list.push_back(std::to_string(type) + "-" + std::to_string(id));
  if (store_) SettingsArrays::SetStringArray(*store_, GV::AreaItemUnlock[area], list);
}

bool UserConfig::CheckItemUnlock(int idArea, int idType, int id) const {
  if (idArea < 0 || idArea >= 4) return false;
  for (const std::string& entry : itemAreaUnlock[static_cast<size_t>(idArea)]) {
    auto dash = entry.find('-');
    if (dash == std::string::npos) continue;
    try {
      size_t a = 0, b = 0;
      int type = std::stoi(entry.substr(0, dash), &a);
      int item = std::stoi(entry.substr(dash + 1), &b);
      if (a == dash && b == entry.size() - dash - 1 && type == idType && item == id) return true;
    } catch (...) {
      // A malformed entry matches nothing.
    }
  }
  return false;
}

void UserConfig::AddItemDecorUsing(int idArea, int idType, int id) {
  if (idArea < 0 || idArea >= 4 || idType < 0 || idType >= 4) return;
  auto& data = areaData[static_cast<size_t>(idArea)];
  if (data.size() < 4) data.resize(4, 0);
  data[static_cast<size_t>(idType)] = id;
  if (store_) SettingsArrays::SetIntArray(*store_, GV::Area[idArea], data);
}

bool UserConfig::CheckItemUsing(int idArea, int idType, int id) const {
  if (idArea < 0 || idArea >= 4 || idType < 0) return false;
  auto& data = areaData[static_cast<size_t>(idArea)];
  return static_cast<size_t>(idType) < data.size() && data[static_cast<size_t>(idType)] == id;
}

// ---------------------------------------------------------------- start-up load

namespace {
// Why a load step stopped; the rest of the load is skipped and the game starts with what it has.
struct StepFailure {
  std::string why;
};

const std::vector<std::string>& Campaign() {
  static const std::vector<std::string> none;
  auto* rc = RemoteConfigStore::Instance();
  return rc ? rc->levelConfig.Lv : none;
}

LevelEntry EntryAt(int index) {
  const auto& lv = Campaign();
  if (index < 0 || static_cast<size_t>(index) >= lv.size())
    throw StepFailure{"campaign entry " + std::to_string(index) +
                      " is past the end of levelConfig.Lv (" + std::to_string(lv.size()) +
                      " entries)"};
  auto e = LevelEntry::Parse(lv[static_cast<size_t>(index)]);
  if (!e)
    throw StepFailure{"campaign entry " + std::to_string(index) + " \"" +
                      lv[static_cast<size_t>(index)] + "\" is not mode-level-background"};
  return *e;
}
}  // namespace

void UserConfig::Init() {
  // The load is guarded as a whole: a failing step ends the remaining ones, the game still
  // starts with what was loaded, and the reason is logged once.
  try {
    LoadSteps();
  } catch (const StepFailure& f) {
    engine::Debug::LogError("Progress load stopped early: " + f.why);
  }
  configLoaded = true;
}

void UserConfig::LoadSteps() {
  if (!store_) throw StepFailure{"no settings store attached"};
  engine::SettingsStore& s = *store_;
  // 1.
  levelPlay_ = s.GetInt(GV::LevelPlay, 1);
  bestLevelPlay_ = s.GetInt(GV::BestLevelPlay, 1);
  levelPlayUnlocked_ = s.GetInt(GV::LevelPlayUnlocked, 0);
  levelBrevik_ = s.GetInt(GV::LevelBrevik, 1);
  levelEscape_ = s.GetInt(GV::LevelEscape, 1);
  levelPullThePin_ = s.GetInt(GV::LevelPullThePin, 1);
  levelRacing_ = s.GetInt(GV::LevelRacing, 1);
  isTutDecor_ = s.GetInt(GV::IsTutDecor, 0);
  tutMagnet_ = s.GetInt(GV::TutMagnet, 0);
  coin_ = s.GetInt(GV::Coin, 0);
  diamond_ = s.GetInt(GV::Diamond, 0);
  star_ = s.GetInt(GV::Star, 0);
  starProgressLevel_ = s.GetInt(GV::StarProgressLevel, 1);
  key_ = s.GetInt(GV::Key, 0);
  skinProgress_ = s.GetInt(GV::SkinProgress, 0);
  currentSkinUsing_ = s.GetInt(GV::CurrentSkinUsing, 0);
  currentCarUsing_ = s.GetInt(GV::CurrentCarUsing, 0);
  isNewLevel_ = s.GetInt(GV::IsNewLevel, 0);
  // 2.
  if (s.GetInt(GV::IsFirstOpenMap, 0) == 0) {
    s.SetInt(GV::IsFirstOpenMap, 1);
    for (int a = 0; a < 4; ++a) {
      areaData[static_cast<size_t>(a)] = {0, 0, 0, 0};
      SettingsArrays::SetIntArray(s, GV::Area[a], areaData[static_cast<size_t>(a)]);
    }
  }
  if (s.GetInt(GV::IsFirstPlay, 0) != 0) {
    // 3. A returning player.
    carUnlocked = SettingsArrays::GetIntArray(s, GV::CarUnlocked);
    skinUnlocked = SettingsArrays::GetIntArray(s, GV::SkinUnlocked);
    auto* rc = RemoteConfigStore::Instance();
    if (!(rc && rc->homeConfig.canGoHome)) ComputeStartMode();
  } else {
    // 4. The first start-up.
    s.SetInt(GV::IsFirstPlay, 1);
    AddSkinUnlocked(0);
    AddCarUnlocked(0);
    LevelEntry first = EntryAt(0);
    if (auto* gm = GameManager::Instance())
      gm->currentModeGame = static_cast<eModeGame>(first.mode);
  }
  // 5.
  DailyDayCheck();
  // 6.–9.
  for (int a = 0; a < 4; ++a)
    areaUnlock_[static_cast<size_t>(a)] = s.GetInt(GV::AreaUnlock[a], 0) != 0;
  for (int a = 0; a < 4; ++a)
    areaData[static_cast<size_t>(a)] = SettingsArrays::GetIntArray(s, GV::Area[a]);
  for (int a = 0; a < 4; ++a) {
    auto list = SettingsArrays::GetStringArray(s, GV::AreaItemUnlock[a]);
    auto& mine = itemAreaUnlock[static_cast<size_t>(a)];
    mine.insert(mine.end(), list.begin(), list.end());
  }
  auto collected = SettingsArrays::GetIntArray(s, GV::ItemCollected);
  ItemCollected.insert(ItemCollected.end(), collected.begin(), collected.end());
  ComputeLevelUnlockArea();
}

void UserConfig::ComputeStartMode() {
  int u = levelPlayUnlocked_;
  LevelEntry candidate = EntryAt(u);
  int mode = candidate.mode;
  auto* rc = RemoteConfigStore::Instance();
  if (rc && rc->gameConfig.modeRacingOn && u >= 2) {
    LevelEntry earlier = EntryAt(u - 2);
    if (candidate.mode != 2 && earlier.mode == 2 && levelRacing_ == candidate.background + 1)
      mode = 5;
  }
  if (auto* gm = GameManager::Instance()) gm->currentModeGame = static_cast<eModeGame>(mode);
}

void UserConfig::DailyDayCheck() {
  GameData* data = GameData::I();
  if (!data) return;
  int idx = data->IndexOfDayDaily();
  int last = data->DayClamReward();
  int today = Today();
  if (idx > 6) {
    if (last < today) {
      IsNewDay = 1;
      data->SetIndexOfDayDaily(idx + 1);
      data->SetDayClamReward(today);
    }
  } else if (last < today || idx == 0) {
    IsNewDay = 1;
  }
}

void UserConfig::ComputeLevelUnlockArea() {
  levelUnlockArea.clear();
  const auto& lv = Campaign();
  int openMap =
      RemoteConfigStore::Instance() ? RemoteConfigStore::Instance()->gameConfig.levelOpenMap : 0;
  int runBackground = -1;
  for (size_t i = 0; i < lv.size(); ++i) {
    LevelEntry e = EntryAt(static_cast<int>(i));
    if (i > 0 && e.background == runBackground) continue;
    runBackground = e.background;
    levelUnlockArea.push_back(i == 0 ? openMap : static_cast<int>(i) + 1);
  }
}

}  // namespace game
