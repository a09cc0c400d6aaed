#include "engine/platform/PlayerStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>

#include "engine/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool CanCreateFilesIn(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path probe = folder / ".write-probe";
  {
    std::ofstream out(probe);
    if (!out || !(out << "x") || !out.flush()) return false;
  }
  fs::remove(probe, ec);
  return true;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Opens and checks the database; nullptr with the reason when it cannot be used as it is.
std::unique_ptr<SqliteDatabase> OpenSound(const fs::path& file, std::string& problem) {
  auto db = SqliteDatabase::Open(file, &problem);
  if (!db) return nullptr;
  std::string check = db->IntegrityCheck();
  if (check != "ok") {
    problem = "integrity check: " + check;
    return nullptr;
  }
  return db;
}

// Moves the damaged file and its journal files aside under one time-stamped name.
fs::path MoveAside(const fs::path& file) {
  fs::path aside = file;
  aside += ".damaged-" + TimeStamp();
  std::error_code ec;
  fs::rename(file, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    if (!fs::exists(side, ec)) continue;
    fs::path sideAside = aside;
    sideAside += suffix;
    fs::rename(side, sideAside, ec);
  }
  return aside;
}

// Each store is given a random identity when it is made, so that a journal file can be told
// to belong to it (SQLite's journal names no database: one left by another store would be
// applied as if it were this one's).
constexpr const char* kIdentityTable = "player_store";

// The identity of a store; "" for one made before identities, or unreadable.
std::string IdentityOf(SqliteDatabase& db) {
  if (!db.HasTable(kIdentityTable)) return {};
  auto st = db.Prepare("SELECT id FROM player_store LIMIT 1;");
  return st.StepRow() ? st.ColumnText(0) : std::string();
}

void GiveIdentity(SqliteDatabase& db) {
  if (!db.Exec("CREATE TABLE IF NOT EXISTS player_store(id TEXT NOT NULL);") ||
      !IdentityOf(db).empty())
    return;
  std::random_device random;
  char id[40];
  std::snprintf(id, sizeof id, "%08x%08x%08x%08x", random(), random(), random(), random());
  auto st = db.Prepare("INSERT INTO player_store(id) VALUES(?1);");
  st.Bind(1, std::string_view(id));
  st.Run();
}

fs::path WithSuffix(fs::path file, const char* suffix) {
  file += suffix;
  return file;
}

// What the journal beside a store's file would do to it.
enum class Journal {
  Fits,     // none, or one that belongs to the file: SQLite applies it (a crash left it)
  Foreign,  // written by another store
  Breaks,   // the file is sound alone and damaged with it (an older journal of the same store)
};

// Judges the journal beside `file` before the store is opened. The journal is read through a
// copy, so nothing of it reaches the player's file before it is known to belong, not even a
// checkpoint on close. Foreign: the file alone names one identity, the file with its journal
// another (a file of unknown identity, older than identities, is trusted). Breaks: the file
// with its journal fails the integrity check while the file alone passes it; a journal
// written on top of an older state of the same file does that, and applying it would damage
// a file that holds the player's last clean save.
Journal CheckJournal(const fs::path& file) {
  std::error_code ec;
  fs::path wal = WithSuffix(file, "-wal");
  if (!fs::is_regular_file(wal, ec) || fs::file_size(wal, ec) == 0) return Journal::Fits;
  std::string ignored, own, joined;
  auto alone = SqliteDatabase::OpenReadOnly(file, &ignored);
  if (alone) own = IdentityOf(*alone);
  fs::path copy = WithSuffix(file, ".journal-check");
  bool copied =
      fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec) &&
      fs::copy_file(wal, WithSuffix(copy, "-wal"), fs::copy_options::overwrite_existing, ec);
  bool opened = false, sound = false;
  if (copied)
    if (auto db = SqliteDatabase::Open(copy, &ignored)) {
      opened = true;
      joined = IdentityOf(*db);
      sound = db->IntegrityCheck() == "ok";
    }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(WithSuffix(copy, suffix), ec);
  if (!copied) return Journal::Fits;  // cannot tell: SQLite's own checks decide
  if (!own.empty() && opened && joined != own) return Journal::Foreign;
  if (!sound && alone && alone->IntegrityCheck() == "ok") return Journal::Breaks;
  return Journal::Fits;
}

// Moves a journal that does not fit (and its index) aside under one time-stamped name.
fs::path SetJournalAside(const fs::path& file, const char* why) {
  const std::string stamp = std::string(".") + why + "-" + TimeStamp();
  std::error_code ec;
  fs::path aside = WithSuffix(WithSuffix(file, "-wal"), stamp.c_str());
  fs::rename(WithSuffix(file, "-wal"), aside, ec);
  if (fs::exists(WithSuffix(file, "-shm"), ec))
    fs::rename(WithSuffix(file, "-shm"), WithSuffix(WithSuffix(file, "-shm"), stamp.c_str()), ec);
  return aside;
}

// Why the database or one of its journal files is not a plain file, or "" when all are.
std::string NotARegularFile(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    fs::path f = file;
    f += suffix;
    std::error_code ec;
    auto status = fs::symlink_status(f, ec);
    if (ec || !fs::exists(status)) continue;
    if (fs::is_symlink(status)) status = fs::status(f, ec);
    if (!fs::is_regular_file(status))
      return f.filename().string() + " is not a regular file (a folder, pipe or device)";
  }
  return {};
}

}  // namespace

std::unique_ptr<PlayerStore> PlayerStore::Open(const Options& options) {
  std::unique_ptr<PlayerStore> out(new PlayerStore());
  // The first thing worth telling the player is the one they see.
  auto notice = [&out](const char* text) {
    if (out->notice_.empty()) out->notice_ = text;
  };
  std::string error;
  const fs::path& folder = options.folder;
  if (!folder.empty()) {
    fs::path file = folder / kDatabaseName;
    bool writable =
        options.folderWritable ? options.folderWritable(folder) : CanCreateFilesIn(folder);
    std::error_code ec;
    if (std::string odd = NotARegularFile(file); !odd.empty()) {
      // A pipe would block the start-up in open(); a folder or device is no database. It is
      // left where it is, untouched, and this run keeps its progress in memory.
      Debug::LogError("Cannot open the settings database in " + folder.string() + ": " + odd +
                      "; progress will not be kept");
      notice("Progress can't be saved this time");
      writable = false;
      file.clear();
    } else if (!writable) {
      if (fs::exists(file, ec)) out->db_ = SqliteDatabase::OpenReadOnly(file, &error);
      if (out->db_) {
        out->mode_ = Mode::ReadOnly;
        Debug::LogError("The player folder " + folder.string() +
                        " is read-only: your progress is loaded but nothing new can be saved");
        notice("Progress can't be saved: the folder is read-only");
      }
    } else {
      if (Journal journal = CheckJournal(file); journal != Journal::Fits) {
        const bool foreign = journal == Journal::Foreign;
        fs::path aside = SetJournalAside(file, foreign ? "foreign" : "unfit");
        Debug::LogError(std::string("The settings database's journal ") +
                        (foreign ? "belonged to another database"
                                 : "would have damaged it (an older journal of the same "
                                   "database?)") +
                        ": set aside as " + aside.filename().string() +
                        "; the progress is as this database last saved it");
        notice("Progress restored to its last clean save");
      }
      std::string problem;
      out->db_ = OpenSound(file, problem);
      if (!out->db_ && fs::exists(file, ec)) {
        out->db_.reset();
        out->damagedCopy_ = MoveAside(file);
        out->db_ = SqliteDatabase::Open(file, &error);
        if (out->db_)
          Debug::LogError("The settings database was damaged (" + problem + "): moved aside as " +
                          out->damagedCopy_.filename().string() +
                          ", a fresh one was made and the saved settings come from their backup");
        notice("Damaged save data was set aside and restored");
      } else if (!out->db_) {
        error = problem;
      }
      if (out->db_) out->mode_ = Mode::Writable;
    }
    if (!out->db_ && !file.empty()) {
      Debug::LogError("Cannot open the settings database in " + folder.string() + ": " + error +
                      "; progress will not be kept");
      notice("Progress can't be saved this time");
    }
  }
  if (!out->db_) {
    out->db_ = SqliteDatabase::Open({}, &error);
    out->mode_ = Mode::Memory;
  }
  // A store that was used before (it has an identity or save records) but has no settings
  // table lost it to another program; the settings start again, the rest is kept.
  const bool settingsLost =
      out->mode_ != Mode::Memory && !out->db_->HasTable("settings") &&
      (out->db_->HasTable(kIdentityTable) || out->db_->HasTable("save_records"));
  out->settings_ = std::make_unique<SettingsStore>(
      *out->db_, out->mode_ == Mode::ReadOnly ? SettingsStore::Access::ReadOnly
                                              : SettingsStore::Access::ReadWrite);
  if (settingsLost) {
    Debug::LogError("The settings table was missing from " + std::string(kDatabaseName) +
                    " (removed by another program?): the settings start from their defaults; "
                    "the save records are kept");
    notice("Some saved settings were lost and were reset");
  } else if (!out->settings_->openProblem().empty()) {
    notice("Some saved settings could not be read and were reset");
  }
  if (out->mode_ == Mode::Writable) GiveIdentity(*out->db_);
  out->saves_ = std::make_unique<SaveGameManager>(*out->db_);
  if (out->mode_ == Mode::ReadOnly) {
    // Already said once above; every later write is skipped without a word.
    out->saves_->SetReadOnly(true);
  }
  if (out->mode_ != Mode::Memory) out->saves_->SetBackupFile(folder / kBackupName);
  return out;
}

}  // namespace engine
