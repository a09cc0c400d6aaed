#pragma once
// The save service: named records of game data, each kept as JSON text in the settings
// database together with a checksum and a backup copy. A record whose primary copy is
// corrupt or unreadable is restored from its backup (and the log says so); defaults are used
// only when no good copy exists.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SqliteDatabase.h"

namespace engine {

// What a game object implements to be saved: it hands out its record as JSON text, takes it
// back (empty text = no saved record: use defaults) and says whether it changed.
class ISaveData {
 public:
  virtual ~ISaveData() = default;
  virtual std::string GetData() = 0;
  virtual void SetData(const std::string& text) = 0;
  virtual void OnAllDataLoaded() {}
  // Set by the data's own setters; the service saves only changed data and clears it.
  bool DataChanged = false;
};

// Where a record came from at its last load.
enum class SaveSource { Primary, Backup, Defaults };
const char* ToString(SaveSource source);

class SaveGameManager {
 public:
  explicit SaveGameManager(SqliteDatabase& db);

  // Registering the same name again replaces the data object (GameData re-registers).
  void RegisterMandatoryData(const std::string& name, ISaveData* data);
  void RegisterOptionalData(const std::string& name, ISaveData* data);
  void Unregister(ISaveData* data);

  // Reads the records of the chosen groups and hands each to its data object; with
  // `notification`, calls OnAllDataLoaded on each once all are in.
  void Load(bool mandatory, bool optional, bool notification);
  // Writes every changed record of the chosen groups (all of them in one transaction);
  // with `hasBackup` the backup copy is written too. Returns false when the write failed.
  bool Save(bool mandatory, bool optional, bool hasBackup);

  // Direct record access, for tools and tests.
  bool WriteRecord(const std::string& name, const std::string& json, bool withBackup);
  struct Loaded {
    std::string text;  // empty for Defaults
    SaveSource source = SaveSource::Defaults;
  };
  Loaded ReadRecord(const std::string& name);
  SaveSource LastSource(const std::string& name) const;

  static uint64_t Checksum(std::string_view text);

  // Keeps the backup copies in this file too (outside the database, so they survive a
  // database that is damaged or lost); a record with no good copy in the database is read
  // from it. Replaced whole through a temporary file, so a failed write leaves the old one.
  void SetBackupFile(std::filesystem::path file) { backupFile_ = std::move(file); }
  // A service on a read-only database skips its writes silently.
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

 private:
  struct Entry {
    ISaveData* data = nullptr;
    bool mandatory = true;
  };
  bool ReadCopy(const std::string& name, int copy, std::string& text, std::string& problem);
  bool WriteCopy(const std::string& name, int copy, const std::string& json);
  bool ReadBackupFile(const std::string& name, std::string& text);
  void WriteBackupFile(const std::string& name, const std::string& json);

  SqliteDatabase& db_;
  SqliteStatement select_, upsert_;
  std::vector<std::pair<std::string, Entry>> entries_;
  std::map<std::string, SaveSource> lastSource_;
  std::filesystem::path backupFile_;
  bool readOnly_ = false;
};

}  // namespace engine
