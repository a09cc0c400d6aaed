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
#include "engine/platform/StoredInt.h"

namespace engine {
class SettingsStore;
}

namespace game {

class UserConfig : public engine::WorldService<UserConfig> {
  // The stored integers below join this list; it comes first so it is made before them.
  engine::StoredInts stored_;

 public:
  UserConfig() = default;
  // The store every getter reads and every setter writes.
  void Attach(engine::SettingsStore& store) {
    store_ = &store;
    stored_.Attach(store);
  }
  engine::SettingsStore* store() const { return store_; }
  // Day-of-year (1..366) of the local date; replaceable for tests.
  std::function<int()> todayDayOfYear;
  // Today's day of the year by the reward clock, through todayDayOfYear when set.
  int Today() const;
  // Today as a local day count by the reward clock (consecutive across years), through
  // todayDayOfYear when set (tests count days with it).
  int TodayNumber() const;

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
  // Each is one line: its settings key and the value a new player starts with. Read as
  // `LevelPlay()`, written (at once) as `LevelPlay.Set(v)`; Init loads them all.
  engine::StoredInt LevelPlay{stored_, "LevelPlay", 1, [this](int v) {
                                // the best position reached never falls behind the current one
                                if (v > BestLevelPlay()) BestLevelPlay.Set(v);
                              }};
  engine::StoredInt BestLevelPlay{stored_, "BestLevelPlay", 1};
  engine::StoredInt LevelPlayUnlocked{stored_, "LevelPlayUnlocked", 0};
  engine::StoredInt LevelBrevik{stored_, "LevelBrevik", 1};
  engine::StoredInt LevelEscape{stored_, "LevelEscape", 1};
  engine::StoredInt LevelPullThePin{stored_, "LevelPullThePin", 1};
  engine::StoredInt LevelRacing{stored_, "LevelRacing", 1};
  engine::StoredInt IsTutDecor{stored_, "IsTutDecor", 0};
  engine::StoredInt TutMagnet{stored_, "TutMagnet", 0};
  engine::StoredInt Coin{stored_, "Coin", 0};
  engine::StoredInt Diamond{stored_, "Diamond", 0};
  engine::StoredInt Star{stored_, "Star", 0};
  engine::StoredInt StarProgressLevel{stored_, "StarProgressLevel", 1};
  engine::StoredInt Key{stored_, "Key", 0};
  engine::StoredInt SkinProgress{stored_, "SkinProgress", 0};
  engine::StoredInt CurrentSkinUsing{stored_, "CurrentSkinUsing", 0};
  engine::StoredInt CurrentCarUsing{stored_, "CurrentCarUsing", 0};
  engine::StoredInt IsNewLevel{stored_, "IsNewLevel", 0};
  const engine::StoredInts& storedInts() const { return stored_; }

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
  void WriteInt(const char* key, int v);
  void LoadSteps();
  void DailyDayCheck();
  void ComputeStartMode();
  void ClampLevelPlay();
  void ComputeLevelUnlockArea();

  engine::SettingsStore* store_ = nullptr;
  std::array<bool, kAreaCount> areaUnlock_{};
};

}  // namespace game
