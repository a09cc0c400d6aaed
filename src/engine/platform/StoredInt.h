#pragma once
// One integer kept under one key of the settings store, declared where it is used:
//
//   engine::StoredInt Coin{stored_, "Coin", 0};
//
// That line is all a new stored value costs: the member joins its owner's StoredInts list,
// which loads every row at once, reads as `owner.Coin()` and writes its key at once through
// `owner.Coin.Set(v)`. Until the list is loaded a value reads 0; a row without a store
// attached keeps its value in memory only (bare test scenes).

#include <functional>
#include <vector>

namespace engine {

class SettingsStore;
class StoredInt;

// The rows of one owner, in declaration order, and the store they live in.
class StoredInts {
 public:
  StoredInts() = default;
  StoredInts(const StoredInts&) = delete;
  StoredInts& operator=(const StoredInts&) = delete;

  void Attach(SettingsStore& store) { store_ = &store; }
  SettingsStore* store() const { return store_; }
  // Reads every row from the store; an absent key gives the row's start value.
  void LoadAll();
  const std::vector<StoredInt*>& rows() const { return rows_; }

 private:
  friend class StoredInt;
  SettingsStore* store_ = nullptr;
  std::vector<StoredInt*> rows_;
};

class StoredInt {
 public:
  // `beforeSet` runs with the new value before it is stored (a rule another row follows).
  StoredInt(StoredInts& list, const char* key, int startValue,
            std::function<void(int)> beforeSet = {});
  StoredInt(const StoredInt&) = delete;
  StoredInt& operator=(const StoredInt&) = delete;

  int operator()() const { return value_; }
  // Sets the value and writes its key at once.
  void Set(int v);

  const char* key() const { return key_; }
  int startValue() const { return startValue_; }

 private:
  friend class StoredInts;
  StoredInts& list_;
  const char* key_;
  int startValue_;
  std::function<void(int)> beforeSet_;
  int value_ = 0;
};

}  // namespace engine
