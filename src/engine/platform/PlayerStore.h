#pragma once
// Opens the player's settings database in their data folder and keeps the game playable
// whatever state the folder is in:
//  - a database that cannot be read or fails its integrity check is moved aside as
//    "settings.db.damaged-<time>", a fresh one is made, and the save records come back from
//    their backup file (the save service reads it when the database has no good copy);
//  - a read-only folder opens the database read-only: the progress it holds loads, nothing is
//    written, and the player is told once;
//  - when even that fails, an in-memory store lets the game run (progress is not kept).
// The settings store and the save service on the database are created here too.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/SaveGameManager.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"

namespace engine {

class PlayerStore {
 public:
  enum class Mode { Writable, ReadOnly, Memory };
  static constexpr const char* kDatabaseName = "settings.db";
  static constexpr const char* kBackupName = "saves.backup.json";

  struct Options {
    // Empty: a private in-memory store (a level played on its own).
    std::filesystem::path folder;
    // Whether files can be created in the folder; the default tries it. Replaceable for tests
    // (a test running as the superuser cannot make a folder read-only).
    std::function<bool(const std::filesystem::path&)> folderWritable;
  };
  static std::unique_ptr<PlayerStore> Open(const Options& options);

  Mode mode() const { return mode_; }
  // The damaged database's new name when one was moved aside at open, else empty.
  const std::filesystem::path& damagedCopy() const { return damagedCopy_; }
  SqliteDatabase& database() { return *db_; }
  SettingsStore& settings() { return *settings_; }
  SaveGameManager& saves() { return *saves_; }

 private:
  PlayerStore() = default;
  Mode mode_ = Mode::Memory;
  std::filesystem::path damagedCopy_;
  std::unique_ptr<SqliteDatabase> db_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<SaveGameManager> saves_;
};

}  // namespace engine
