/*
 * Holds the player's progress in memory and saves changes to the settings store. The methods that
 * unlock, add or clear update the member first and then write it if a store is attached; without
 * one they work in memory only. At start-up Init runs LoadSteps, which reads the store and checks
 * it against the campaign list of the remote configuration. A StepFailure thrown by a step skips
 * the ones after it, so their order decides what survives a bad entry.
 */
#include "shell/UserConfig.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/core/Numbers.h"
#include "engine/platform/SettingsArrays.h"
#include "engine/platform/SettingsStore.h"
#include "shell/CampaignProgress.h"
#include "shell/DailyReward.h"
#include "shell/GameData.h"
#include "shell/GameManager.h"
#include "shell/GameplayVariables.h"
#include "shell/LevelChoice.h"
#include "shell/LevelEntry.h"
#include "shell/RemoteConfigStore.h"
#include "shell/RewardClock.h"

namespace game {

namespace GV = GameplayVariables;
using engine::SettingsArrays;

int UserConfig::Today() const {
  return todayDayOfYear ? todayDayOfYear()
                        : RewardClock::LocalDayOfYear(RewardClock::Instance().Now());
}

int UserConfig::TodayNumber() const {
  // When todayDayOfYear is set it answers both day questions with the same value; otherwise the
  // two use different RewardClock functions on the same Now().
  return todayDayOfYear ? todayDayOfYear()
                        : RewardClock::LocalDayNumber(RewardClock::Instance().Now());
}

void UserConfig::WriteInt(const char* key, int v) {
  if (store_) store_->SetInt(key, v);
}

void UserConfig::SetAreaUnlock(int area, bool v) {
  if (area < 0 || area >= kAreaCount) return;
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
  // The id is appended without a search, so a caller that wants no duplicates asks CheckSkinUnlock
  // first. The whole list is then rewritten in the store.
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
  if (area < 0 || area >= kAreaCount) return;
  auto& list = itemAreaUnlock[static_cast<size_t>(area)];
  // Type 2 with id 15 is stored as "2-15", the form CheckItemUnlock splits at its first dash.
  list.push_back(std::to_string(type) + "-" + std::to_string(id));
  if (store_) SettingsArrays::SetStringArray(*store_, GV::AreaItemUnlock[area], list);
}

bool UserConfig::CheckItemUnlock(int idArea, int idType, int id) const {
  if (idArea < 0 || idArea >= kAreaCount) return false;
  for (const std::string& entry : itemAreaUnlock[static_cast<size_t>(idArea)]) {
    auto dash = entry.find('-');
    if (dash == std::string::npos) continue;
    // A malformed entry matches nothing.
    auto type = engine::ParseInt<int>(std::string_view(entry).substr(0, dash));
    auto item = engine::ParseInt<int>(std::string_view(entry).substr(dash + 1));
    if (type == idType && item == id) return true;
  }
  return false;
}

void UserConfig::AddItemDecorUsing(int idArea, int idType, int id) {
  if (idArea < 0 || idArea >= kAreaCount || idType < 0 || idType >= kDecorKindsPerArea) return;
  auto& data = areaData[static_cast<size_t>(idArea)];
  // A list read from the store can be shorter than the number of decor kinds; it is padded with 0
  // so that the slot written next exists.
  if (data.size() < size_t{kDecorKindsPerArea}) data.resize(size_t{kDecorKindsPerArea}, 0);
  data[static_cast<size_t>(idType)] = id;
  if (store_) SettingsArrays::SetIntArray(*store_, GV::Area[idArea], data);
}

bool UserConfig::CheckItemUsing(int idArea, int idType, int id) const {
  if (idArea < 0 || idArea >= kAreaCount || idType < 0) return false;
  auto& data = areaData[static_cast<size_t>(idArea)];
  // A slot beyond the list's end counts as not in use, while a slot still holding the initial 0
  // answers true for id 0.
  return static_cast<size_t>(idType) < data.size() && data[static_cast<size_t>(idType)] == id;
}

// ---------------------------------------------------------------- start-up load

namespace {
// Why a load step stopped; the rest of the load is skipped and the game starts with what it has.
struct StepFailure {
  std::string why;
};

const std::vector<std::string>& Campaign() {
  // Static, because the function returns a reference that must stay valid when there is no
  // configuration.
  static const std::vector<std::string> none;
  auto* rc = RemoteConfigStore::Instance();
  return rc ? rc->levelConfig.Lv : none;
}

// Throws StepFailure rather than returning an empty result, so it may be called only from steps
// that run inside Init's try block.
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
  // Set after a failed load too, so that a start-up waiting for this flag still goes on.
  configLoaded = true;
}

void UserConfig::LoadSteps() {
  if (!store_) throw StepFailure{"no settings store attached"};
  engine::SettingsStore& s = *store_;
  // 1.
  stored_.LoadAll();
  // A position the campaign does not have (an older, longer campaign; a damaged store) would
  // leave the player on an empty scene.
  ClampLevelPlay();
  // 2.
  if (s.GetInt(GV::IsFirstOpenMap, 0) == 0) {
    // On the first opening of the map each area gets a saved row of zeros, which the area loop
    // further down reads back. This block must therefore stay ahead of that loop.
    s.SetInt(GV::IsFirstOpenMap, 1);
    for (int a = 0; a < kAreaCount; ++a) {
      areaData[static_cast<size_t>(a)].assign(size_t{kDecorKindsPerArea}, 0);
      SettingsArrays::SetIntArray(s, GV::Area[a], areaData[static_cast<size_t>(a)]);
    }
  }
  if (s.GetInt(GV::IsFirstPlay, 0) != 0) {
    // 3. A returning player.
    carUnlocked = SettingsArrays::GetIntArray(s, GV::CarUnlocked);
    skinUnlocked = SettingsArrays::GetIntArray(s, GV::SkinUnlocked);
    auto* rc = RemoteConfigStore::Instance();
    // With a separate home scene no level mode is worked out here; otherwise the start mode
    // follows the player's campaign position.
    if (!(rc && rc->homeConfig.canGoHome)) ComputeStartMode();
  } else {
    // 4. The first start-up.
    s.SetInt(GV::IsFirstPlay, 1);
    // The first-play flag and these two starting unlocks are saved before EntryAt can throw. If
    // the campaign is empty, the next start takes the returning branch and finds both unlocks in
    // the store.
    AddSkinUnlocked(0);
    AddCarUnlocked(0);
    LevelEntry first = EntryAt(0);
    if (auto* gm = GameManager::Instance())
      gm->currentModeGame = static_cast<eModeGame>(first.mode);
  }
  // 5.
  DailyDayCheck();
  // 6.–9.
  for (int a = 0; a < kAreaCount; ++a)
    areaUnlock_[static_cast<size_t>(a)] = s.GetInt(GV::AreaUnlock[a], 0) != 0;
  for (int a = 0; a < kAreaCount; ++a)
    areaData[static_cast<size_t>(a)] = SettingsArrays::GetIntArray(s, GV::Area[a]);
  for (int a = 0; a < kAreaCount; ++a) {
    auto list = SettingsArrays::GetStringArray(s, GV::AreaItemUnlock[a]);
    auto& mine = itemAreaUnlock[static_cast<size_t>(a)];
    // Stored entries are appended to what memory holds, as are the collected items below, whereas
    // areaData is replaced. The load thus expects to run once on a fresh object; a second run
    // would double these lists.
    mine.insert(mine.end(), list.begin(), list.end());
  }
  auto collected = SettingsArrays::GetIntArray(s, GV::ItemCollected);
  ItemCollected.insert(ItemCollected.end(), collected.begin(), collected.end());
  // This step parses the whole campaign and throws on the first unreadable entry. Being last, it
  // can fail without costing the player any of the stored progress loaded above.
  ComputeLevelUnlockArea();
}

void UserConfig::ComputeStartMode() {
  // The scene of the level the loader will place: the same position, the same racing test.
  auto* rc = RemoteConfigStore::Instance();
  std::string error;
  auto choice = LevelChoice::Choose(Campaign(), LevelPlay(), LevelRacing(),
                                    rc && rc->gameConfig.modeRacingOn, &error);
  // The reason Choose wrote into error becomes the text that Init logs.
  if (!choice) throw StepFailure{error};
  if (auto* gm = GameManager::Instance())
    gm->currentModeGame = static_cast<eModeGame>(choice->mode);
}

void UserConfig::ClampLevelPlay() {
  int length = static_cast<int>(Campaign().size());
  // Positions count from 1. An empty campaign gives no range to clamp to, so the stored position
  // is left alone.
  if (length == 0 || (LevelPlay() >= 1 && LevelPlay() <= length)) return;
  // In a campaign of 50 entries a stored 73 becomes 50, and a stored 0 becomes 1.
  int clamped = LevelPlay() < 1 ? 1 : length;
  engine::Debug::LogError("Stored LevelPlay " + std::to_string(LevelPlay()) +
                          " is outside the campaign (1.." + std::to_string(length) +
                          "); playing level " + std::to_string(clamped));
  LevelPlay.Set(clamped);
}

void UserConfig::DailyDayCheck() {
  // Without GameData the day check is skipped and the load goes on; this is not treated as a
  // failure.
  if (GameData::I()) DailyReward::CheckAndCount(*this);
}

void UserConfig::ComputeLevelUnlockArea() {
  const auto& lv = Campaign();
  std::vector<LevelEntry> entries;
  // All entries are parsed before levelUnlockArea is assigned, so it keeps its earlier value if
  // one of them throws.
  for (size_t i = 0; i < lv.size(); ++i) entries.push_back(EntryAt(static_cast<int>(i)));
  int openMap =
      RemoteConfigStore::Instance() ? RemoteConfigStore::Instance()->gameConfig.levelOpenMap : 0;
  levelUnlockArea = CampaignProgress::AreaOpenings(entries, openMap);
}

}  // namespace game
