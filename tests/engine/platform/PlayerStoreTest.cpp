// The player's folder in every state it may be found in: a damaged database is moved aside and
// the save records come back from their backup file; a read-only folder still loads what it
// holds and says once that it cannot save; a full disk loses nothing already saved; a journal
// from another database, or one that would damage this one, is set aside before it is applied; a
// settings table that was dropped or replaced is reported, and whatever else the store holds is
// kept.
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerStore.h"
#include "support/TestSupport.h"

using engine::PlayerStore;
namespace fs = std::filesystem;

namespace {

PlayerStore::Options In(const fs::path& folder) {
  PlayerStore::Options o;
  o.folder = folder;
  return o;
}

constexpr const char* kRecord = R"({"Music":false,"indexOfDayDaily":3})";

// A folder with progress and a saved record written by a normal run.
void PlayOnce(const fs::path& folder) {
  auto store = PlayerStore::Open(In(folder));
  ASSERT_EQ(store->mode(), PlayerStore::Mode::Writable);
  store->settings().SetInt("LevelPlay", 3);
  store->settings().SetString("Padding", std::string(20000, 'p'));  // spans many pages
  ASSERT_TRUE(store->saves().WriteRecord("GameDataSave", kRecord, true));
}

int DamagedCopies(const fs::path& folder) {
  int n = 0;
  for (auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("settings.db.damaged-")) ++n;
  return n;
}

}  // namespace

TEST(PlayerStoreTest, ADamagedDatabaseIsMovedAsideAndTheRecordsComeBackFromTheBackup) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& db);
  } cases[] = {
      {"garbage",
       [](const fs::path& db) {
         std::ofstream(db, std::ios::trunc) << std::string(5000, '\x5a') << "not a database";
       }},
      {"truncated", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    PlayOnce(dir.path());
    fs::path db = dir.path() / PlayerStore::kDatabaseName;
    for (const char* side : {"-wal", "-shm"}) fs::remove(fs::path(db.string() + side));
    c.damage(db);
    std::unique_ptr<PlayerStore> store;
    {
      engine::LogCapture log;
      store = PlayerStore::Open(In(dir.path()));
      EXPECT_EQ(log.CountErrors(), 1) << "one clear line";
      EXPECT_TRUE(log.Contains("moved aside as settings.db.damaged-"));
    }
    EXPECT_EQ(store->mode(), PlayerStore::Mode::Writable);
    EXPECT_EQ(DamagedCopies(dir.path()), 1) << "the damaged file is kept, not deleted";
    EXPECT_FALSE(store->damagedCopy().empty());
    EXPECT_EQ(store->database().IntegrityCheck(), "ok");
    auto loaded = store->saves().ReadRecord("GameDataSave");
    EXPECT_EQ(loaded.text, kRecord);
    EXPECT_EQ(loaded.source, engine::SaveSource::Backup);
    store->settings().SetInt("LevelPlay", 4);
    EXPECT_TRUE(store->settings().healthy()) << "the fresh store keeps progress again";
    // The next launch is clean: nothing moved aside again, the record is in the database.
    store.reset();
    engine::LogCapture again;
    auto next = PlayerStore::Open(In(dir.path()));
    EXPECT_EQ(again.CountErrors(), 0);
    EXPECT_EQ(DamagedCopies(dir.path()), 1);
    EXPECT_EQ(next->settings().GetInt("LevelPlay"), 4);
    EXPECT_EQ(next->saves().ReadRecord("GameDataSave").source, engine::SaveSource::Primary);
  }
}

// A pipe, folder or device where the database or its journal belongs: opening a pipe would
// wait for a writer for ever, so it is refused at once, left untouched, and the run keeps its
// progress in memory.
TEST(PlayerStoreTest, ANonRegularFileInPlaceOfTheDatabaseIsRefusedAtOnce) {
  for (const char* name : {"settings.db", "settings.db-wal"}) {
    testing_support::TempDir dir;
    fs::path odd = dir.path() / name;
    ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
    engine::LogCapture log;
    auto store = PlayerStore::Open(In(dir.path()));
    EXPECT_EQ(store->mode(), PlayerStore::Mode::Memory) << name;
    EXPECT_EQ(log.CountErrors(), 1) << name;
    EXPECT_TRUE(log.Contains("not a regular file")) << name;
    EXPECT_EQ(store->notice(), "Progress can't be saved this time") << name;
    EXPECT_TRUE(fs::is_fifo(odd)) << "left as it was";
    store->settings().SetInt("LevelPlay", 4);
    EXPECT_EQ(store->settings().GetInt("LevelPlay"), 4) << "the run itself still plays";
  }
}

// A read-only folder is said once; a settings table that was also dropped or replaced there
// adds one line saying so (nothing can be set aside or made), and the rest still loads.
TEST(PlayerStoreTest, AReadOnlyFolderLoadsItsProgressAndSaysOnceThatItCannotSave) {
  struct Case {
    const char* what;
    const char* sql;  // done to the store before it is opened read-only
    int level;
    const char* alsoLogged;
  } cases[] = {
      {"as left", nullptr, 3, nullptr},
      {"settings dropped", "DROP TABLE settings;", 1, "settings table was missing"},
      {"settings in another form", "DROP TABLE settings; CREATE TABLE settings(k, v);", 1,
       "no such column: key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    PlayOnce(dir.path());
    if (c.sql) {
      auto store = PlayerStore::Open(In(dir.path()));
      ASSERT_TRUE(store->database().Exec(c.sql));
    }
    auto before = fs::directory_iterator(dir.path());
    size_t files = std::distance(fs::begin(before), fs::end(before));
    engine::LogCapture log;
    PlayerStore::Options o = In(dir.path());
    o.folderWritable = [](const fs::path&) { return false; };
    auto store = PlayerStore::Open(o);
    EXPECT_EQ(store->mode(), PlayerStore::Mode::ReadOnly);
    EXPECT_EQ(store->settings().GetInt("LevelPlay", 1), c.level);
    EXPECT_EQ(store->saves().ReadRecord("GameDataSave").text, kRecord);
    for (int i = 0; i < 20; ++i) store->settings().SetInt("LevelPlay", 10 + i);
    store->settings().DeleteKey("LevelPlay");
    EXPECT_FALSE(store->saves().WriteRecord("GameDataSave", "{}", true));
    EXPECT_TRUE(log.Contains("read-only"));
    if (c.alsoLogged) {
      EXPECT_EQ(log.CountErrors(), 2) << "read-only, and what is wrong with the table";
      EXPECT_TRUE(log.Contains(c.alsoLogged));
    } else {
      EXPECT_EQ(log.CountErrors(), 1) << "said once, not at every write";
    }
    EXPECT_FALSE(log.Contains("set aside")) << "nothing can be set aside in a read-only folder";
    EXPECT_EQ(store->notice(), "Progress can't be saved: the folder is read-only");
    auto after = fs::directory_iterator(dir.path());
    EXPECT_EQ(size_t(std::distance(fs::begin(after), fs::end(after))), files)
        << "nothing was created in the folder";
  }
}

// SQLite's page limit gives a real "database or disk is full" failure on a chosen write.
TEST(PlayerStoreTest, AFullDiskLosesNothingAlreadySaved) {
  testing_support::TempDir dir;
  PlayOnce(dir.path());
  {
    auto store = PlayerStore::Open(In(dir.path()));
    auto pages = store->database().Prepare("PRAGMA page_count;");
    ASSERT_TRUE(pages.StepRow());
    std::string limit = "PRAGMA max_page_count=" + std::to_string(pages.ColumnInt(0)) + ";";
    pages.Reset();
    ASSERT_TRUE(store->database().Exec(limit.c_str()));
    engine::LogCapture log;
    store->settings().SetString("Big", std::string(200000, 'b'));
    store->settings().SetString("Bigger", std::string(300000, 'b'));
    EXPECT_FALSE(store->settings().healthy());
    EXPECT_EQ(log.CountErrors(), 1) << "the first failure is logged, not every one";
    EXPECT_FALSE(store->saves().WriteRecord(
        "GameDataSave", std::string(R"({"x":")") + std::string(300000, 'x') + "\"}", true));
  }
  auto store = PlayerStore::Open(In(dir.path()));
  EXPECT_EQ(store->mode(), PlayerStore::Mode::Writable);
  EXPECT_EQ(store->damagedCopy(), fs::path()) << "a full disk damages nothing";
  EXPECT_EQ(store->settings().GetInt("LevelPlay"), 3);
  EXPECT_FALSE(store->settings().HasKey("Bigger"));
  auto loaded = store->saves().ReadRecord("GameDataSave");
  EXPECT_EQ(loaded.text, kRecord);
  EXPECT_EQ(loaded.source, engine::SaveSource::Primary);
}

// SQLite's journal names no database: one copied in from another store (a restored backup, a
// folder put together from two devices) would replace this store's progress with that one's.
// The store's own journal, left by a crash, must still be applied.
TEST(PlayerStoreTest, AJournalFromAnotherStoreIsSetAsideAndItsOwnIsApplied) {
  testing_support::TempDir mine, other, crashed;
  {
    auto store = PlayerStore::Open(In(mine.path()));
    store->settings().SetInt("LevelPlay", 7);
  }  // closed cleanly: no journal left
  fs::path db = mine.path() / PlayerStore::kDatabaseName;
  ASSERT_FALSE(fs::exists(db.string() + "-wal"));
  {
    // Copies taken while a store is open are what a crash leaves: the file and its journal.
    auto store = PlayerStore::Open(In(other.path()));
    store->settings().SetInt("LevelPlay", 2);
    store->settings().SetString("Skin", "other");
    fs::path otherDb = other.path() / PlayerStore::kDatabaseName;
    fs::copy_file(otherDb.string() + "-wal", db.string() + "-wal");
    fs::copy_file(otherDb, crashed.path() / PlayerStore::kDatabaseName);
    fs::copy_file(otherDb.string() + "-wal",
                  (crashed.path() / PlayerStore::kDatabaseName).string() + "-wal");
  }
  {
    engine::LogCapture log;
    auto store = PlayerStore::Open(In(mine.path()));
    EXPECT_EQ(store->settings().GetInt("LevelPlay"), 7);
    EXPECT_FALSE(store->settings().HasKey("Skin"));
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains("journal belonged to another database"));
    EXPECT_EQ(store->notice(), "Progress restored to its last clean save");
    int asideFiles = 0;
    for (auto& e : fs::directory_iterator(mine.path()))
      asideFiles += e.path().filename().string().starts_with("settings.db-wal.foreign-");
    EXPECT_EQ(asideFiles, 1) << "kept, not deleted";
    EXPECT_FALSE(fs::exists(db.string() + ".journal-check")) << "the check leaves no copy";
  }
  engine::LogCapture again;
  EXPECT_EQ(PlayerStore::Open(In(mine.path()))->settings().GetInt("LevelPlay"), 7);
  EXPECT_EQ(again.CountErrors(), 0);

  engine::LogCapture crash;
  auto store = PlayerStore::Open(In(crashed.path()));
  EXPECT_EQ(store->settings().GetInt("LevelPlay"), 2) << "its own journal is applied";
  EXPECT_EQ(store->settings().GetString("Skin"), "other");
  EXPECT_EQ(crash.CountErrors(), 0);
  EXPECT_EQ(store->notice(), "");
}

// A journal left from an older state of the same store (a backup restored by halves) would
// damage the file it is applied to. The file alone holds the last clean save: the journal is
// set aside and that save is the progress, not a fresh store.
TEST(PlayerStoreTest, AnOlderJournalOfTheSameStoreIsSetAsideAndTheFileKept) {
  testing_support::TempDir mine, snapshot;
  fs::path db = mine.path() / PlayerStore::kDatabaseName;
  PlayOnce(mine.path());
  {
    auto store = PlayerStore::Open(In(mine.path()));
    store->settings().SetInt("LevelPlay", 4);
    fs::copy_file(db.string() + "-wal", snapshot.path() / "old-wal");
  }
  {
    auto store = PlayerStore::Open(In(mine.path()));
    for (int level = 5; level <= 9; ++level) store->settings().SetInt("LevelPlay", level);
    store->settings().SetString("Padding", std::string(30000, 'q'));  // moves pages about
  }  // closed cleanly: the file holds level 9 and no journal is left
  ASSERT_FALSE(fs::exists(db.string() + "-wal"));
  fs::copy_file(snapshot.path() / "old-wal", db.string() + "-wal");
  {
    engine::LogCapture log;
    auto store = PlayerStore::Open(In(mine.path()));
    EXPECT_EQ(store->settings().GetInt("LevelPlay"), 9) << "the file's own last save";
    EXPECT_EQ(store->saves().ReadRecord("GameDataSave").text, kRecord);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains("would have damaged it"));
    EXPECT_EQ(store->notice(), "Progress restored to its last clean save");
    EXPECT_EQ(DamagedCopies(mine.path()), 0) << "the file was not taken for damaged";
    int asideFiles = 0;
    for (auto& e : fs::directory_iterator(mine.path()))
      asideFiles += e.path().filename().string().starts_with("settings.db-wal.unfit-");
    EXPECT_EQ(asideFiles, 1) << "kept, not deleted";
  }
  engine::LogCapture again;
  EXPECT_EQ(PlayerStore::Open(In(mine.path()))->settings().GetInt("LevelPlay"), 9);
  EXPECT_EQ(again.CountErrors(), 0);
}

// Another program dropped the settings table, or put one of another form in its place. Either
// is said once; the save records are kept and the store saves progress again from then on.
TEST(PlayerStoreTest, ALostOrForeignSettingsTableIsReportedAndTheRestKept) {
  struct Case {
    const char* what;
    const char* sql;
    const char* logged;
    const char* notice;
    const char* keptTable;
  } cases[] = {
      {"dropped", "DROP TABLE settings;", "settings table was missing",
       "Some saved settings were lost and were reset", nullptr},
      {"other columns",
       "DROP TABLE settings; CREATE TABLE settings(k, v); "
       "INSERT INTO settings VALUES('LevelPlay', 3);",
       "no such column", "Some saved settings could not be read and were reset",
       "settings_unreadable"},
      {"no primary key",
       "DROP TABLE settings; CREATE TABLE settings(key, value); "
       "INSERT INTO settings VALUES('LevelPlay', 3);",
       "ON CONFLICT clause does not match", "Some saved settings could not be read and were reset",
       "settings_unreadable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    PlayOnce(dir.path());
    {
      auto store = PlayerStore::Open(In(dir.path()));
      ASSERT_TRUE(store->database().Exec(c.sql));
    }
    {
      engine::LogCapture log;
      auto store = PlayerStore::Open(In(dir.path()));
      EXPECT_EQ(log.CountErrors(), 1);
      EXPECT_TRUE(log.Contains(c.logged));
      EXPECT_FALSE(log.Contains("not an error"));
      EXPECT_EQ(store->notice(), c.notice);
      EXPECT_EQ(store->saves().ReadRecord("GameDataSave").text, kRecord);
      if (c.keptTable) {
        EXPECT_TRUE(store->database().HasTable(c.keptTable)) << "kept aside";
      }
      EXPECT_EQ(store->settings().GetInt("LevelPlay", 1), 1);
      store->settings().SetInt("LevelPlay", 5);
      EXPECT_TRUE(store->settings().healthy());
    }
    engine::LogCapture again;
    auto store = PlayerStore::Open(In(dir.path()));
    EXPECT_EQ(again.CountErrors(), 0);
    EXPECT_EQ(store->settings().GetInt("LevelPlay"), 5);
  }
}
