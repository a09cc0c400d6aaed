#pragma once
// Opens the player's settings database in their data folder and keeps the game playable
// whatever state the folder is in:
//  - a database that cannot be read or fails its integrity check is moved aside as
//    "settings.db.damaged-<time>", a fresh one is made, and the save records come back from
//    their backup file (the save service reads it when the database has no good copy);
//  - a read-only folder opens the database read-only: the progress it holds loads, nothing is
//    written, and the player is told once;
//  - when even that fails, an in-memory store lets the game run (progress is not kept);
//  - a journal (-wal) file left by another database is set aside before it can overwrite
//    this one ("settings.db-wal.foreign-<time>"): each store carries an identity to tell;
//  - a settings table that was dropped, or is in another form, is reported (the save records
//    and whatever else can be read are kept).
// Each of these is logged in full and, in a few words, kept in notice() for the screen.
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
  // A short line for the player when the store was not found as it was left (it cannot save,
  // or something was lost or set aside); empty when all is well. The log has the details.
  const std::string& notice() const { return notice_; }
  SqliteDatabase& database() { return *db_; }
  SettingsStore& settings() { return *settings_; }
  SaveGameManager& saves() { return *saves_; }

 private:
  PlayerStore() = default;
  Mode mode_ = Mode::Memory;
  std::filesystem::path damagedCopy_;
  std::string notice_;
  std::unique_ptr<SqliteDatabase> db_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<SaveGameManager> saves_;
};

}  // namespace engine
