/*
 * Checks that settings kept in an SQLite file come back as they were written, first as single
 * values, then as lists, then as integers bound to a key. Each test that needs a file makes its
 * own temporary directory, so no rows pass from one test to another. The persistence tests write
 * inside an inner block, let it close the database, and read through a second OpenStore on the
 * same path. LogCapture counts the errors logged when a stored value can't be read as the type
 * asked for.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/platform/SettingsArrays.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/StoredInt.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {
struct OpenStore {
  explicit OpenStore(const std::filesystem::path& file) {
    std::string error;
    db = SqliteDatabase::Open(file, &error);
    EXPECT_TRUE(db) << error;
    store = std::make_unique<SettingsStore>(*db);
  }
  // Members are destroyed in reverse order, so the store, which was built on this database, goes
  // before it.
  std::unique_ptr<SqliteDatabase> db;
  std::unique_ptr<SettingsStore> store;
};
}  // namespace

TEST(SettingsStore, ValuesSurviveReopening) {
  testing_support::TempDir dir;
  auto file = dir.path() / "settings.db";
  const std::string longText(20000, 'x');
  struct IntCase {
    const char* key;
    int value;
  };
  const IntCase ints[] = {{"Zero", 0},
                          {"Negative", -42},
                          {"Min", std::numeric_limits<int>::min()},
                          {"Max", std::numeric_limits<int>::max()}};
  const std::pair<const char*, std::string> texts[] = {
      {"Empty", ""},
      {"Long", longText},
      {"Unicode", "Zürich – 東京 – 🎈"},
      {"Quotes", "it's \"quoted\"; DROP TABLE settings; --"},
      {"Dash", "2-15"}};
  {
    // The block ends this store and its database before the file is opened again, so the reads
    // below can't be served from the first store's memory.
    OpenStore s(file);
    for (auto& c : ints) s.store->SetInt(c.key, c.value);
    for (auto& [k, v] : texts) s.store->SetString(k, v);
    s.store->SetFloat("Volume", 0.25f);
    s.store->SetString("Key with 'quote' and \"dq\"", "v");
  }
  OpenStore s(file);
  // The fallback 7 is none of the stored values, so a lost row fails here, even the one holding 0.
  for (auto& c : ints) EXPECT_EQ(s.store->GetInt(c.key, 7), c.value) << c.key;
  // An empty text is a stored value too: it must read back as empty and not as the fallback.
  for (auto& [k, v] : texts) EXPECT_EQ(s.store->GetString(k, "default"), v) << k;
  EXPECT_FLOAT_EQ(s.store->GetFloat("Volume", 1), 0.25f);
  EXPECT_EQ(s.store->GetString("Key with 'quote' and \"dq\""), "v");
  EXPECT_EQ(s.db->IntegrityCheck(), "ok");
}

TEST(SettingsStore, AbsentKeysAndOtherTypesGiveTheDefault) {
  testing_support::TempDir dir;
  OpenStore s(dir.path() / "settings.db");
  EXPECT_EQ(s.store->GetInt("LevelPlay", 1), 1);
  EXPECT_EQ(s.store->GetInt("Nothing"), 0);
  EXPECT_EQ(s.store->GetString("StartDay", "0"), "0");
  s.store->SetInt("Number", 3);
  // The row holds a whole number, and neither the float nor the text getter converts it.
  EXPECT_FLOAT_EQ(s.store->GetFloat("Number", 1.5f), 1.5f);
  EXPECT_EQ(s.store->GetString("Number", "d"), "d");
  // A later write of another type replaces the value.
  LogCapture log;
  s.store->SetFloat("Number", 2.5f);
  EXPECT_EQ(s.store->GetInt("Number", -1), -1);
  EXPECT_EQ(log.CountErrors(), 1) << "a fraction where a whole number belongs is reported";
}

// Progress written by another program (or edited by hand) as text or a real number is still
// the player's progress; what cannot be a whole number is reported once and the default used.
TEST(SettingsStore, WholeNumbersStoredAsAnotherTypeAreReadAndTheRestReported) {
  testing_support::TempDir dir;
  OpenStore s(dir.path() / "settings.db");
  struct Case {
    // Spliced unquoted into the INSERT, so it must be a complete SQL literal: '12' is text, 12.0 a
    // real, x'0C00' a blob.
    const char* sql;  // the stored value
    int expected;
    int errors;
  };
  // Text counts only if all of it is a whole number that fits an int: '-3' gives -3, while ' 12'
  // fails on its leading space and '99999999999' is above 2147483647. A real passes when it has no
  // fraction.
  const Case cases[] = {
      {"'12'", 12, 0},    {"12.0", 12, 0},         {"'-3'", -3, 0},
      {"'twelve'", 1, 1}, {"12.5", 1, 1},          {"x'0C00'", 1, 1},
      {"NULL", 1, 1},     {"'99999999999'", 1, 1}, {"' 12'", 1, 1},
  };
  for (const Case& c : cases) {
    std::string sql =
        std::string("INSERT OR REPLACE INTO settings(key, value) VALUES('LevelPlay', ") + c.sql +
        ");";
    ASSERT_TRUE(s.db->Exec(sql.c_str()));
    // With one store for all cases, 'twelve' would use up the only report for this key and 12.5
    // would then log nothing.
    SettingsStore fresh(*s.db);  // reports once per key and store
    LogCapture log;
    EXPECT_EQ(fresh.GetInt("LevelPlay", 1), c.expected) << c.sql;
    EXPECT_EQ(fresh.GetInt("LevelPlay", 1), c.expected) << c.sql;
    EXPECT_EQ(log.CountErrors(), c.errors) << c.sql;
    if (c.errors) {
      EXPECT_TRUE(log.Contains("LevelPlay")) << "the key is named";
    }
  }
}

TEST(SettingsStore, HasKeyDeleteKeyAndKeys) {
  testing_support::TempDir dir;
  OpenStore s(dir.path() / "settings.db");
  EXPECT_FALSE(s.store->HasKey("Coin"));
  s.store->SetInt("Coin", 10);
  s.store->SetInt("Diamond", 2);
  EXPECT_TRUE(s.store->HasKey("Coin"));
  s.store->DeleteKey("Coin");
  EXPECT_FALSE(s.store->HasKey("Coin"));
  EXPECT_EQ(s.store->GetInt("Coin", 99), 99);
  EXPECT_EQ(s.store->Keys(), std::vector<std::string>{"Diamond"});
  s.store->DeleteAll();
  EXPECT_TRUE(s.store->Keys().empty());
}

TEST(SettingsArrays, ListsComeBackUnchanged) {
  testing_support::TempDir dir;
  auto file = dir.path() / "settings.db";
  const std::vector<std::vector<int>> intLists = {
      {},
      {0},
      {0, 0, 0, 0},
      {-1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 5, 5}};
  // Commas, brackets, quotes and line breaks inside an item must not be taken for the list's own
  // punctuation.
  const std::vector<std::vector<std::string>> textLists = {
      {},
      {"2-15"},
      {"0-1", "3-22", "-", "--", "-5-"},
      {"", "a,b", "[\"x\"]", "ünï-çødé 🎈", "line\nbreak"}};
  {
    OpenStore s(file);
    for (size_t i = 0; i < intLists.size(); ++i)
      SettingsArrays::SetIntArray(*s.store, "Ints" + std::to_string(i), intLists[i]);
    for (size_t i = 0; i < textLists.size(); ++i)
      SettingsArrays::SetStringArray(*s.store, "Texts" + std::to_string(i), textLists[i]);
  }
  OpenStore s(file);
  for (size_t i = 0; i < intLists.size(); ++i)
    EXPECT_EQ(SettingsArrays::GetIntArray(*s.store, "Ints" + std::to_string(i)), intLists[i]) << i;
  for (size_t i = 0; i < textLists.size(); ++i)
    EXPECT_EQ(SettingsArrays::GetStringArray(*s.store, "Texts" + std::to_string(i)), textLists[i])
        << i;
  EXPECT_TRUE(SettingsArrays::GetIntArray(*s.store, "NeverWritten").empty());
  EXPECT_TRUE(SettingsArrays::GetStringArray(*s.store, "NeverWritten").empty());
}

TEST(SettingsArrays, AGarbledListReadsEmptyWithOneError) {
  testing_support::TempDir dir;
  OpenStore s(dir.path() / "settings.db");
  // The closing bracket is missing. The whole list is dropped; the readable 1 is not kept.
  s.store->SetString("SkinUnlocked", "[1, 2");
  LogCapture log;
  EXPECT_TRUE(SettingsArrays::GetIntArray(*s.store, "SkinUnlocked").empty());
  EXPECT_EQ(log.CountErrors(), 1);
}

namespace {
// An owner of two stored integers, declared the way the game declares them. The second one
// follows a rule: it never falls behind the first.
struct Progress {
  // Members are built in declaration order, so the rows must come before the integers that
  // register with them.
  StoredInts rows;
  StoredInt best{rows, "Best", 1};
  // Level 5 over best 1 lifts best to 5; a later level 2 leaves it there. The lambda captures
  // this, which ties it to the address of this Progress.
  StoredInt level{rows, "Level", 1, [this](int v) {
                    if (v > best()) best.Set(v);
                  }};
};
}  // namespace

TEST(StoredInt, RowsLoadTheirStartValueWriteAtOnceAndSurviveReopening) {
  testing_support::TempDir dir;
  auto file = dir.path() / "settings.db";
  {
    OpenStore s(file);
    Progress p;
    EXPECT_EQ(p.level(), 0) << "nothing is read before the load";
    // Attach has to come before LoadAll, which otherwise has no store to read and leaves the
    // values alone.
    p.rows.Attach(*s.store);
    p.rows.LoadAll();
    EXPECT_EQ(p.level(), 1) << "an absent key gives the start value";
    EXPECT_FALSE(s.store->HasKey("Level")) << "loading writes nothing";
    p.level.Set(5);
    EXPECT_EQ(s.store->GetInt("Level", -1), 5) << "written at once";
    EXPECT_EQ(s.store->GetInt("Best", -1), 5) << "the rule ran before the write";
    p.level.Set(2);
    EXPECT_EQ(p.best(), 5) << "the best never falls";
    // Stops the test on a wrong count, since the next check indexes the first row.
    ASSERT_EQ(p.rows.rows().size(), 2u);
    EXPECT_STREQ(p.rows.rows()[0]->key(), "Best") << "rows keep their declaration order";
  }
  OpenStore s(file);
  Progress again;
  again.rows.Attach(*s.store);
  again.rows.LoadAll();
  EXPECT_EQ(again.level(), 2);
  // Level is 2 by now, so a best of 5 can only have come from its own row.
  EXPECT_EQ(again.best(), 5);
}

TEST(StoredInt, WithoutAStoreAValueLivesInMemoryOnly) {
  Progress p;
  p.level.Set(3);
  // Level stays 3 and does not fall back to its start value of 1.
  p.rows.LoadAll();  // nothing to load from: the values stay
  EXPECT_EQ(p.level(), 3);
  EXPECT_EQ(p.best(), 3);
}
