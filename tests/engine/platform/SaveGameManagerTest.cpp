/*
 * Checks how save records travel between data objects and an SQLite database that holds a primary
 * and a backup copy of each. A test registers a Record under a key, then calls Load or Save, and
 * the manager moves text through SetData and GetData. Counters in Record show which calls reached
 * it, and LastSource tells which copy the text came from. Several tests close the database and
 * open the same file again, so that what they read comes from the file and not from memory.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/SaveGameManager.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {
// A record like the game's settings record: JSON of a few fields, defaults on empty text.
struct Record : ISaveData {
  int coins = 0;
  bool music = true;
  // Counts SetData calls, so a test can tell a record that was never loaded from one loaded with
  // defaults.
  int loads = 0;
  int notified = 0;
  std::string GetData() override {
    return nlohmann::json{{"coins", coins}, {"Music", music}}.dump();
  }
  void SetData(const std::string& text) override {
    ++loads;
    // Empty text resets the fields instead of keeping them, so values held before a load do not
    // survive it when nothing usable is stored.
    if (text.empty()) {
      coins = 0;
      music = true;
      return;
    }
    auto j = nlohmann::json::parse(text);
    coins = j.value("coins", 0);
    music = j.value("Music", true);
  }
  void OnAllDataLoaded() override { ++notified; }
};

std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file) {
  std::string error;
  auto db = SqliteDatabase::Open(file, &error);
  // ASSERT_TRUE needs a function returning void, so this helper uses EXPECT_TRUE and adds SQLite's
  // message to the failure.
  EXPECT_TRUE(db) << error;
  return db;
}
}  // namespace

TEST(SaveGameManager, SavesOnlyChangedDataAndLoadsItBack) {
  testing_support::TempDir dir;
  auto file = dir.path() / "settings.db";
  {
    auto db = Open(file);
    SaveGameManager saves(*db);
    Record r;
    saves.RegisterMandatoryData("GameDataSave", &r);
    saves.Load(true, true, true);
    EXPECT_EQ(r.notified, 1);
    EXPECT_EQ(saves.LastSource("GameDataSave"), SaveSource::Defaults);
    r.coins = 35;
    r.music = false;
    EXPECT_TRUE(saves.Save(true, false, true));  // not marked changed: nothing written
    EXPECT_EQ(saves.ReadRecord("GameDataSave").source, SaveSource::Defaults);
    // Save goes by this flag, not by comparing values, and clears it once the record is written.
    r.DataChanged = true;
    EXPECT_TRUE(saves.Save(true, false, true));
    EXPECT_FALSE(r.DataChanged);
  }
  auto db = Open(file);
  SaveGameManager saves(*db);
  Record r, optionalRecord;
  saves.RegisterMandatoryData("GameDataSave", &r);
  saves.RegisterOptionalData("Extra", &optionalRecord);
  // With the last two arguments false, the optional record is not loaded and OnAllDataLoaded is
  // not called.
  saves.Load(true, false, false);
  EXPECT_EQ(r.coins, 35);
  EXPECT_FALSE(r.music);
  EXPECT_EQ(r.notified, 0);
  EXPECT_EQ(optionalRecord.loads, 0);
  EXPECT_EQ(saves.LastSource("GameDataSave"), SaveSource::Primary);
}

TEST(SaveGameManager, ACorruptPrimaryFallsBackToTheBackupAndSaysSo) {
  struct Damage {
    const char* name;
    const char* sql;
  };
  // Each statement touches copy 0 alone, leaving the backup intact. The bit flip turns 35 into 36,
  // which is still valid JSON, so parsing alone would accept it; the test expects 35 from the
  // backup.
  const Damage cases[] = {
      {"garbage text", "UPDATE save_records SET data = 'not json' WHERE copy = 0;"},
      {"bit flip", "UPDATE save_records SET data = replace(data, '35', '36') WHERE copy = 0;"},
      {"wrong type", "UPDATE save_records SET data = x'00ff' WHERE copy = 0;"},
      {"deleted", "DELETE FROM save_records WHERE copy = 0;"},
  };
  for (auto& c : cases) {
    testing_support::TempDir dir;
    auto file = dir.path() / "settings.db";
    {
      auto db = Open(file);
      SaveGameManager saves(*db);
      ASSERT_TRUE(saves.WriteRecord("GameDataSave", R"({"coins":35,"Music":false})", true));
      ASSERT_TRUE(db->Exec(c.sql)) << c.name;
    }
    auto db = Open(file);
    SaveGameManager saves(*db);
    Record r;
    saves.RegisterMandatoryData("GameDataSave", &r);
    LogCapture log;
    saves.Load(true, false, true);
    EXPECT_EQ(r.coins, 35) << c.name;
    EXPECT_EQ(saves.LastSource("GameDataSave"), SaveSource::Backup) << c.name;
    EXPECT_TRUE(log.Contains("restored from its backup")) << c.name;
    // The primary was healed from the backup.
    EXPECT_EQ(saves.ReadRecord("GameDataSave").source, SaveSource::Primary) << c.name;
  }
}

TEST(SaveGameManager, BothCopiesBadGivesDefaultsWithAnError) {
  testing_support::TempDir dir;
  auto db = Open(dir.path() / "settings.db");
  SaveGameManager saves(*db);
  ASSERT_TRUE(saves.WriteRecord("GameDataSave", R"({"coins":35})", true));
  // Without a WHERE clause this damages both copies.
  ASSERT_TRUE(db->Exec("UPDATE save_records SET data = '{';"));
  Record r;
  // A value other than the default, so that the 0 expected below proves the load reset it.
  r.coins = 9;
  saves.RegisterMandatoryData("GameDataSave", &r);
  LogCapture log;
  saves.Load(true, false, false);
  EXPECT_EQ(r.coins, 0);
  EXPECT_EQ(saves.LastSource("GameDataSave"), SaveSource::Defaults);
  EXPECT_EQ(log.CountErrors(), 1);
}

TEST(SaveGameManager, RegisteringAgainReplacesTheDataObject) {
  testing_support::TempDir dir;
  auto db = Open(dir.path() / "settings.db");
  SaveGameManager saves(*db);
  Record first, second;
  saves.RegisterMandatoryData("GameDataSave", &first);
  saves.RegisterMandatoryData("GameDataSave", &second);
  second.coins = 4;
  second.DataChanged = true;
  // Marked as changed too: the flag still being set after Save shows that the replaced object was
  // not saved.
  first.DataChanged = true;
  EXPECT_TRUE(saves.Save(true, false, false));
  EXPECT_TRUE(first.DataChanged);
  EXPECT_EQ(nlohmann::json::parse(saves.ReadRecord("GameDataSave").text)["coins"], 4);
}
