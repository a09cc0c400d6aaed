#include "engine/platform/PlayerStore.h"

#include <chrono>
#include <ctime>
#include <fstream>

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
      writable = false;
      file.clear();
    } else if (!writable) {
      if (fs::exists(file, ec)) out->db_ = SqliteDatabase::OpenReadOnly(file, &error);
      if (out->db_) {
        out->mode_ = Mode::ReadOnly;
        Debug::LogError("The player folder " + folder.string() +
                        " is read-only: your progress is loaded but nothing new can be saved");
      }
    } else {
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
      } else if (!out->db_) {
        error = problem;
      }
      if (out->db_) out->mode_ = Mode::Writable;
    }
    if (!out->db_ && !file.empty())
      Debug::LogError("Cannot open the settings database in " + folder.string() + ": " + error +
                      "; progress will not be kept");
  }
  if (!out->db_) {
    out->db_ = SqliteDatabase::Open({}, &error);
    out->mode_ = Mode::Memory;
  }
  out->settings_ = std::make_unique<SettingsStore>(*out->db_);
  out->saves_ = std::make_unique<SaveGameManager>(*out->db_);
  if (out->mode_ == Mode::ReadOnly) {
    // Already said once above; every later write is skipped without a word.
    out->settings_->SetReadOnly(true);
    out->saves_->SetReadOnly(true);
  }
  if (out->mode_ != Mode::Memory) out->saves_->SetBackupFile(folder / kBackupName);
  return out;
}

}  // namespace engine
