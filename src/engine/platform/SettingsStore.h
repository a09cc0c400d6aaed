#pragma once
// The player's stored key-value settings: 32-bit integers, floats and texts by key, one row
// per key in an SQLite table. Every setter commits at once, so a value read back after a
// crash is the last one written. Reading an absent key (or a key holding another type) gives
// the caller's default.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SqliteDatabase.h"

namespace engine {

class SettingsStore {
 public:
  // ReadOnly: a store in a folder that cannot be written. Its table is read as found (or not
  // at all when it is missing or in another form), and every write is skipped silently (its
  // opener told the player once).
  enum class Access { ReadWrite, ReadOnly };
  // Uses (and, writable, creates the tables of) an open database shared with the save records.
  explicit SettingsStore(SqliteDatabase& db, Access access = Access::ReadWrite);

  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every stored key, sorted (tools and --list-notifications).
  std::vector<std::string> Keys();
  // False once a write has failed (disk full, read-only folder). The first failure is logged;
  // later ones are not, until a write succeeds again.
  bool healthy() const { return healthy_; }
  SqliteDatabase& database() { return db_; }
  // What was wrong with the table found at open, or "" (the opener shows it to the player).
  const std::string& openProblem() const { return openProblem_; }

 private:
  // Prepares every statement; false with SQLite's reason when the table does not fit them.
  bool PrepareStatements(std::string& why);
  // Says once per key that a stored value cannot be read as asked.
  void ReportUnreadable(std::string_view key, const char* stored);
  std::set<std::string> unreadable_;
  template <class T>
  void Write(std::string_view key, T value);

  SqliteDatabase& db_;
  SqliteStatement select_, upsert_, remove_, removeAll_, keys_;
  bool healthy_ = true;
  bool readOnly_ = false;
  std::string openProblem_;
};

}  // namespace engine
