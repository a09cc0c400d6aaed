#pragma once
// The player's progress: campaign position, per-mode level counters, currencies, owned skins
// and cars, the city map's decoration state and a few tutorial flags. Each value lives in one
// key of the settings store and every setter writes its key at once.
//
// One per world, made on first use (UserConfig::Instance()); the shell attaches the settings
// store before Init() runs. Tests may also build their own instances.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/WorldSingleton.h"

namespace engine {
class SettingsStore;
}

namespace game {

class UserConfig : public engine::WorldService<UserConfig> {
 public:
  UserConfig() = default;
  // The store every getter reads and every setter writes.
  void Attach(engine::SettingsStore& store) { store_ = &store; }
  engine::SettingsStore* store() const { return store_; }
  // Day-of-year (1..366) of the local date; replaceable for tests.
  std::function<int()> todayDayOfYear;
  // Today's day of the year, through todayDayOfYear when set.
  int Today() const;

  // Loads everything, once per run (the shell's configuration load).
  void Init();

  bool configLoaded = false;
  static constexpr int maxLevelPlay = 116;
  // The city map's areas, and the decoration kinds each area has one slot for.
  static constexpr int kAreaCount = 4;
  static constexpr int kDecorKindsPerArea = 4;
  int IsNewDay = 0;
  std::vector<int> levelUnlockArea;
  std::vector<int> ItemCollected;
  std::vector<int> skinUnlocked;
  std::vector<int> carUnlocked;
  std::array<std::vector<std::string>, kAreaCount> itemAreaUnlock;  // Area1ItemUnlock …
  std::array<std::vector<int>, kAreaCount> areaData;                // Area1 … Area4

  // ---- stored integers ----
  // Each is one row of kStoredInts (UserConfig.cpp): its settings key, its member and the value
  // a new player starts with. Init loads every row; every setter writes its key at once.
  int LevelPlay() const { return levelPlay_; }
  void SetLevelPlay(int v);  // raises BestLevelPlay first when v is greater
  int BestLevelPlay() const { return bestLevelPlay_; }
  void SetBestLevelPlay(int v) { Write(&UserConfig::bestLevelPlay_, v); }
  int LevelPlayUnlocked() const { return levelPlayUnlocked_; }
  void SetLevelPlayUnlocked(int v) { Write(&UserConfig::levelPlayUnlocked_, v); }
  int LevelBrevik() const { return levelBrevik_; }
  void SetLevelBrevik(int v) { Write(&UserConfig::levelBrevik_, v); }
  int LevelPullThePin() const { return levelPullThePin_; }
  void SetLevelPullThePin(int v) { Write(&UserConfig::levelPullThePin_, v); }
  int LevelEscape() const { return levelEscape_; }
  void SetLevelEscape(int v) { Write(&UserConfig::levelEscape_, v); }
  int LevelRacing() const { return levelRacing_; }
  void SetLevelRacing(int v) { Write(&UserConfig::levelRacing_, v); }
  int Coin() const { return coin_; }
  void SetCoin(int v) { Write(&UserConfig::coin_, v); }
  int Diamond() const { return diamond_; }
  void SetDiamond(int v) { Write(&UserConfig::diamond_, v); }
  int Star() const { return star_; }
  void SetStar(int v) { Write(&UserConfig::star_, v); }
  int StarProgressLevel() const { return starProgressLevel_; }
  void SetStarProgressLevel(int v) { Write(&UserConfig::starProgressLevel_, v); }
  int Key() const { return key_; }
  void SetKey(int v) { Write(&UserConfig::key_, v); }
  int CurrentSkinUsing() const { return currentSkinUsing_; }
  void SetCurrentSkinUsing(int v) { Write(&UserConfig::currentSkinUsing_, v); }
  int CurrentCarUsing() const { return currentCarUsing_; }
  void SetCurrentCarUsing(int v) { Write(&UserConfig::currentCarUsing_, v); }
  int SkinProgress() const { return skinProgress_; }
  void SetSkinProgress(int v) { Write(&UserConfig::skinProgress_, v); }
  int TutMagnet() const { return tutMagnet_; }
  void SetTutMagnet(int v) { Write(&UserConfig::tutMagnet_, v); }
  int IsNewLevel() const { return isNewLevel_; }
  void SetIsNewLevel(int v) { Write(&UserConfig::isNewLevel_, v); }
  int IsTutDecor() const { return isTutDecor_; }
  void SetIsTutDecor(int v) { Write(&UserConfig::isTutDecor_, v); }
  bool AreaUnlock(int area) const {
    return area >= 0 && area < kAreaCount && areaUnlock_[static_cast<size_t>(area)];
  }
  void SetAreaUnlock(int area, bool v);

  // ---- owned things ----
  bool CheckSkinUnlock(int id) const;
  bool CheckCarUnlock(int id) const;
  void AddSkinUnlocked(int id);
  void AddCarUnlocked(int id);
  void AddItemCollected(int id);
  void ClearAllItemCollected();
  void UnlockItemArea(int area, int type, int id);
  bool CheckItemUnlock(int idArea, int idType, int id) const;
  void AddItemDecorUsing(int idArea, int idType, int id);
  bool CheckItemUsing(int idArea, int idType, int id) const;

 private:
  // A row of the stored-integer table.
  struct StoredInt {
    const char* key;
    int UserConfig::*member;
    int fallback;  // what a new player starts with
  };
  static const StoredInt kStoredInts[];
  // Sets a stored integer and writes its key.
  void Write(int UserConfig::*member, int v);
  void WriteInt(const char* key, int v);
  void LoadSteps();
  void DailyDayCheck();
  void ComputeStartMode();
  void ClampLevelPlay();
  void ComputeLevelUnlockArea();

  engine::SettingsStore* store_ = nullptr;
  int levelPlay_ = 0, bestLevelPlay_ = 0, levelPlayUnlocked_ = 0, levelBrevik_ = 0,
      levelPullThePin_ = 0, levelEscape_ = 0, levelRacing_ = 0, coin_ = 0, diamond_ = 0, star_ = 0,
      starProgressLevel_ = 0, key_ = 0, currentSkinUsing_ = 0, currentCarUsing_ = 0,
      skinProgress_ = 0, tutMagnet_ = 0, isNewLevel_ = 0, isTutDecor_ = 0;
  std::array<bool, kAreaCount> areaUnlock_{};
};

}  // namespace game
