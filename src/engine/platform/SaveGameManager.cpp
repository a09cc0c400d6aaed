/*
 * Moves the JSON text of registered objects to and from a table with up to two copies of each
 * record. Loading takes the first copy that passes its checks: the primary row, the backup row,
 * then the backup file outside the database. Saving gathers the changed records into one
 * transaction and touches the backup file only after the commit. The registered objects are
 * borrowed pointers, so each must be unregistered before it is destroyed.
 */
#include "engine/platform/SaveGameManager.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"

namespace engine {

namespace {
// Stored in the copy column, so changing these values would cut the code off from rows already
// saved.
constexpr int kPrimary = 0;
constexpr int kBackup = 1;
// The backup file holds every record with its checksum; far more than any player's records.
constexpr size_t kMaxBackupBytes = 64u << 20;
}  // namespace

const char* ToString(SaveSource source) {
  switch (source) {
    case SaveSource::Primary:
      return "primary";
    case SaveSource::Backup:
      return "backup";
    case SaveSource::Defaults:
      return "defaults";
  }
  return "?";
}

SaveGameManager::SaveGameManager(SqliteDatabase& db) : db_(db) {
  if (!db_.Exec(
          "CREATE TABLE IF NOT EXISTS save_records(name TEXT NOT NULL, copy INTEGER NOT NULL, "
          "data TEXT NOT NULL, checksum INTEGER NOT NULL, saved_at INTEGER NOT NULL, "
          "PRIMARY KEY(name, copy)) WITHOUT ROWID;"))
    Debug::LogError("Save service: cannot create its table: " + db_.lastError());
  // Prepared after the table is made, since SQLite compiles a statement against the tables that
  // exist.
  select_ = db_.Prepare("SELECT data, checksum FROM save_records WHERE name = ?1 AND copy = ?2;");
  upsert_ = db_.Prepare(
      "INSERT INTO save_records(name, copy, data, checksum, saved_at) VALUES(?1, ?2, ?3, ?4, ?5) "
      "ON CONFLICT(name, copy) DO UPDATE SET data = excluded.data, checksum = excluded.checksum, "
      "saved_at = excluded.saved_at;");
}

uint64_t SaveGameManager::Checksum(std::string_view text) {
  // FNV-1a: cheap, and enough to notice a damaged or hand-edited record.
  uint64_t h = 1469598103934665603ull;
  // Read as unsigned so that a byte above 127 is not sign-extended, which would make the sum
  // differ between platforms. Stored sums depend on this loop: altering it makes existing records
  // fail as mismatched.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void SaveGameManager::RegisterMandatoryData(const std::string& name, ISaveData* data) {
  for (auto& [n, e] : entries_)
    if (n == name) {
      // Replaced in place, so the record keeps its turn in the load and save order; it also joins
      // the mandatory group if it was optional.
      e = {data, true};
      return;
    }
  entries_.push_back({name, {data, true}});
}

void SaveGameManager::RegisterOptionalData(const std::string& name, ISaveData* data) {
  for (auto& [n, e] : entries_)
    if (n == name) {
      e = {data, false};
      return;
    }
  entries_.push_back({name, {data, false}});
}

void SaveGameManager::Unregister(ISaveData* data) {
  // One object may stand under several names; all its entries go.
  std::erase_if(entries_, [&](auto& p) { return p.second.data == data; });
}

// Accepts a row only if it is found, is text, matches its checksum and parses as JSON. On false,
// problem says why and text may hold the rejected content, so use text only after true.
bool SaveGameManager::ReadCopy(const std::string& name, int copy, std::string& text,
                               std::string& problem) {
  select_.Reset();
  select_.Bind(1, name);
  select_.Bind(2, static_cast<int64_t>(copy));
  bool found = select_.StepRow();
  if (!found) {
    select_.Reset();
    problem = "missing";
    return false;
  }
  // Asked before the text is read, because SQLite leaves a column's type undefined once a read has
  // converted it.
  bool isText = select_.ColumnType(0) == SqliteStatement::Type::Text;
  text = select_.ColumnText(0);
  // The column is a signed 64-bit integer, so the sum is cast both ways without losing bits:
  // 18446744073709551615 is stored as -1 and comes back the same.
  auto stored = static_cast<uint64_t>(select_.ColumnInt(1));
  select_.Reset();
  if (!isText) {
    problem = "not text";
    return false;
  }
  if (stored != Checksum(text)) {
    problem = "checksum mismatch";
    return false;
  }
  if (auto parsed = ParseJson(text, "save record"); !parsed) {
    problem = "not valid JSON (" + parsed.error().message + ")";
    return false;
  }
  return true;
}

// The result starts as empty text with source Defaults, which is what the caller gets when all
// three places fail. If both rows are simply missing and the file has nothing usable, as for a new
// player, nothing is logged.
SaveGameManager::Loaded SaveGameManager::ReadRecord(const std::string& name) {
  Loaded out;
  std::string text, primaryProblem, backupProblem;
  if (ReadCopy(name, kPrimary, text, primaryProblem)) {
    out = {text, SaveSource::Primary};
  } else if (ReadCopy(name, kBackup, text, backupProblem)) {
    Debug::LogError("Save record \"" + name + "\": primary copy " + primaryProblem +
                    "; restored from its backup");
    out = {text, SaveSource::Backup};
    WriteCopy(name, kPrimary, text);  // heal the primary so the next load is clean
  } else if (ReadBackupFile(name, text)) {
    // The database lost it (a fresh one after damage): the backup file is the good copy.
    Debug::Log("Save record \"" + name + "\": not in the database (" + primaryProblem +
               "); restored from the backup file");
    out = {text, SaveSource::Backup};
    if (!readOnly_) WriteRecord(name, text, true);  // back into the database, both copies
  } else if (primaryProblem != "missing" || backupProblem != "missing") {
    Debug::LogError("Save record \"" + name + "\": primary " + primaryProblem + ", backup " +
                    backupProblem + "; using defaults");
  }
  lastSource_[name] = out.source;
  return out;
}

SaveSource SaveGameManager::LastSource(const std::string& name) const {
  auto it = lastSource_.find(name);
  return it == lastSource_.end() ? SaveSource::Defaults : it->second;
}

void SaveGameManager::Load(bool mandatory, bool optional, bool notification) {
  std::vector<ISaveData*> loaded;
  for (auto& [name, e] : entries_) {
    if (!e.data || (e.mandatory ? !mandatory : !optional)) continue;
    e.data->SetData(ReadRecord(name).text);
    // Cleared after SetData, which may have raised it through the object's own setters; defaults
    // are therefore not written until something changes.
    e.data->DataChanged = false;
    loaded.push_back(e.data);
  }
  if (notification)
    for (ISaveData* d : loaded) d->OnAllDataLoaded();
}

bool SaveGameManager::WriteCopy(const std::string& name, int copy, const std::string& json) {
  auto now = std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  // SQLite refuses to bind to a statement still in progress, so it is reset first. No transaction
  // is opened here; callers that need both copies to land together open one.
  upsert_.Reset();
  upsert_.Bind(1, name);
  upsert_.Bind(2, static_cast<int64_t>(copy));
  upsert_.Bind(3, json);
  upsert_.Bind(4, static_cast<int64_t>(Checksum(json)));
  upsert_.Bind(5, static_cast<int64_t>(now));
  bool ok = upsert_.Run();
  upsert_.Reset();
  return ok;
}

bool SaveGameManager::ReadBackupFile(const std::string& name, std::string& text) {
  if (backupFile_.empty()) return false;
  auto read = ReadJsonFile(backupFile_, backupFile_.filename().string(), kMaxBackupBytes);
  if (!read) return false;
  nlohmann::json& all = read.value();
  if (!all.is_object() || !all.contains(name) || !all[name].is_object()) return false;
  const auto& entry = all[name];
  // The keys are tested first because reading a missing key from a const nlohmann object is
  // undefined.
  if (!entry.contains("data") || !entry["data"].is_string() || !entry.contains("checksum") ||
      !entry["checksum"].is_number_unsigned())
    return false;
  std::string data = entry["data"].get<std::string>();
  if (entry["checksum"].get<uint64_t>() != Checksum(data) || !ParseJson(data, "save record"))
    return false;
  text = std::move(data);
  return true;
}

void SaveGameManager::WriteBackupFile(const std::string& name, const std::string& json) {
  if (backupFile_.empty() || readOnly_) return;
  nlohmann::json all = nlohmann::json::object();
  if (auto old = ReadJsonFile(backupFile_, backupFile_.filename().string(), kMaxBackupBytes);
      old && old.value().is_object())
    all = std::move(old.value());
  // Records under other names are carried over from the old file; only this entry changes.
  all[name] = {{"data", json}, {"checksum", Checksum(json)}};
  // A whole new file, then one rename: a failed write (disk full) leaves the old backup.
  std::filesystem::path tmp = backupFile_;
  // The temporary file sits beside the target, so the rename stays on one file system.
  tmp += ".tmp";
  std::error_code ec;
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!(out << all.dump()) || !out.flush()) {
      out.close();
      std::filesystem::remove(tmp, ec);
      Debug::LogError("Save backup file " + backupFile_.string() +
                      ": cannot write; kept the old one");
      return;
    }
  }
  std::filesystem::rename(tmp, backupFile_, ec);
  if (ec) Debug::LogError("Save backup file " + backupFile_.string() + ": " + ec.message());
}

// The text is not parsed here, yet ReadCopy rejects anything that is not valid JSON, so pass a
// complete JSON value.
bool SaveGameManager::WriteRecord(const std::string& name, const std::string& json,
                                  bool withBackup) {
  if (readOnly_) return false;
  SqliteTransaction tx(db_);
  bool ok = WriteCopy(name, kPrimary, json) && (!withBackup || WriteCopy(name, kBackup, json));
  ok = ok && tx.Commit();
  if (!ok) Debug::LogError("Save record \"" + name + "\": cannot write: " + db_.lastError());
  // Done after the commit, so the file does not receive a record the database refused.
  if (ok && withBackup) WriteBackupFile(name, json);
  return ok;
}

bool SaveGameManager::Save(bool mandatory, bool optional, bool hasBackup) {
  if (readOnly_) return false;
  SqliteTransaction tx(db_);
  bool ok = true;
  std::vector<ISaveData*> written;
  std::vector<std::pair<std::string, std::string>> backups;
  for (auto& [name, e] : entries_) {
    if (!e.data || !e.data->DataChanged || (e.mandatory ? !mandatory : !optional)) continue;
    std::string json = e.data->GetData();
    // After one failure ok stays false, the remaining writes are skipped and the commit below is
    // not reached.
    ok = ok && WriteCopy(name, kPrimary, json) && (!hasBackup || WriteCopy(name, kBackup, json));
    written.push_back(e.data);
    if (hasBackup) backups.emplace_back(name, std::move(json));
  }
  if (written.empty()) return true;
  ok = ok && tx.Commit();
  if (!ok) {
    Debug::LogError("Save service: cannot save: " + db_.lastError());
    return false;
  }
  // Cleared only after the commit: a failed save leaves the flags up, so the next Save tries the
  // same records again.
  for (ISaveData* d : written) d->DataChanged = false;
  // A failure here is logged but does not change the result. Without hasBackup this list is empty,
  // and the backup row and file keep their older text.
  for (auto& [name, json] : backups) WriteBackupFile(name, json);
  return true;
}

}  // namespace engine
