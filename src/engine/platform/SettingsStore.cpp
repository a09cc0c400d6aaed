#include "engine/platform/SettingsStore.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Numbers.h"

namespace engine {

namespace {
// Values keep their SQLite type (INTEGER, REAL, TEXT), which tells the getters what is there.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
}  // namespace

SettingsStore::SettingsStore(SqliteDatabase& db, Access access)
    : db_(db), healthy_(access == Access::ReadWrite), readOnly_(access == Access::ReadOnly) {
  if (readOnly_) {
    // Nothing can be created or set aside here. A missing table is the opener's to report
    // (it knows whether the store was used before); one in another form is said once, and
    // either way every read gives its default.
    std::string why;
    if (db_.HasTable("settings") && !PrepareStatements(why)) {
      openProblem_ = "the settings table is not in the form this game writes (" + why +
                     "); it is left as it is (the folder is read-only) and the settings are "
                     "their defaults";
      Debug::LogError("Settings store: " + openProblem_);
    }
    return;
  }
  if (!db_.Exec(kCreateTable)) {
    Debug::LogError("Settings store: cannot create its table: " + db_.lastError());
    healthy_ = false;
  }
  std::string why;
  if (PrepareStatements(why)) return;
  // A table of this name in another form (another program's, or edited by hand): every read
  // would give a default and every write fail. It is kept under a new name, untouched, and a
  // table of ours takes its place, so that progress is kept again from now on.
  std::string kept = "settings_unreadable";
  for (int n = 2; db_.HasTable(kept); ++n) kept = "settings_unreadable_" + std::to_string(n);
  const std::string rename = "ALTER TABLE settings RENAME TO " + kept + ";";  // our own name
  std::string again;
  if (db_.Exec(rename.c_str()) && db_.Exec(kCreateTable) && PrepareStatements(again)) {
    openProblem_ = "the settings table was not in the form this game writes (" + why +
                   "); it was kept as " + kept + " and the settings start from their defaults";
  } else {
    openProblem_ = "the settings table is not in the form this game writes (" + why +
                   ") and could not be set aside (" + db_.lastError() +
                   "); settings can be neither read nor saved";
    healthy_ = false;
  }
  Debug::LogError("Settings store: " + openProblem_);
}

bool SettingsStore::PrepareStatements(std::string& why) {
  select_ = db_.Prepare("SELECT value FROM settings WHERE key = ?1;", &why);
  upsert_ = db_.Prepare(
      "INSERT INTO settings(key, value) VALUES(?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
      &why);
  remove_ = db_.Prepare("DELETE FROM settings WHERE key = ?1;", &why);
  removeAll_ = db_.Prepare("DELETE FROM settings;", &why);
  keys_ = db_.Prepare("SELECT key FROM settings ORDER BY key;", &why);
  return select_.valid() && upsert_.valid() && remove_.valid() && removeAll_.valid() &&
         keys_.valid();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
  select_.Reset();
  select_.Bind(1, key);
  int out = defaultValue;
  if (select_.StepRow()) {
    // A whole number stored as another type (a store edited by hand or by another program)
    // is still the player's value; anything else is said once and the default used.
    std::optional<int64_t> whole;
    const char* stored = nullptr;
    switch (select_.ColumnType(0)) {
      case SqliteStatement::Type::Integer:
        whole = select_.ColumnInt(0);
        break;
      case SqliteStatement::Type::Real: {
        double d = select_.ColumnReal(0);
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
          whole = static_cast<int64_t>(d);
        else
          stored = "a fraction";
        break;
      }
      case SqliteStatement::Type::Text:
        whole = ParseInt<int64_t>(select_.ColumnText(0));
        if (!whole) stored = "text";
        break;
      default:
        stored = "binary data or nothing";
    }
    if (whole && *whole >= std::numeric_limits<int>::min() &&
        *whole <= std::numeric_limits<int>::max())
      out = static_cast<int>(*whole);
    else
      ReportUnreadable(key, stored ? stored : "a number beyond the range of an int");
  }
  select_.Reset();
  return out;
}

void SettingsStore::ReportUnreadable(std::string_view key, const char* stored) {
  // The key is named, never the value: some settings are secrets.
  if (!unreadable_.insert(std::string(key)).second) return;
  Debug::LogError("Setting \"" + std::string(key) + "\" is stored as " + stored +
                  ", not a whole number; using its default");
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
  select_.Reset();
  select_.Bind(1, key);
  float out = defaultValue;
  if (select_.StepRow() && select_.ColumnType(0) == SqliteStatement::Type::Real)
    out = static_cast<float>(select_.ColumnReal(0));
  select_.Reset();
  return out;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
  select_.Reset();
  select_.Bind(1, key);
  std::string out(defaultValue);
  if (select_.StepRow() && select_.ColumnType(0) == SqliteStatement::Type::Text)
    out = select_.ColumnText(0);
  select_.Reset();
  return out;
}

template <class T>
void SettingsStore::Write(std::string_view key, T value) {
  if (readOnly_) return;
  upsert_.Reset();
  upsert_.Bind(1, key);
  upsert_.Bind(2, value);
  if (!upsert_.Run()) {
    // The key is named, never the value: some settings are secrets. Once per failing spell,
    // so a full disk does not flood the log with every setter.
    if (healthy_)
      Debug::LogError("Settings store: cannot write \"" + std::string(key) +
                      "\": " + (upsert_.valid() ? db_.lastError() : openProblem_) +
                      " (later failures are not logged)");
    healthy_ = false;
  } else {
    healthy_ = true;
  }
  upsert_.Reset();
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Write(key, static_cast<int64_t>(value));
}
void SettingsStore::SetFloat(std::string_view key, float value) {
  Write(key, static_cast<double>(value));
}
void SettingsStore::SetString(std::string_view key, std::string_view value) { Write(key, value); }

bool SettingsStore::HasKey(std::string_view key) {
  select_.Reset();
  select_.Bind(1, key);
  bool found = select_.StepRow();
  select_.Reset();
  return found;
}

void SettingsStore::DeleteKey(std::string_view key) {
  if (readOnly_) return;
  remove_.Reset();
  remove_.Bind(1, key);
  if (!remove_.Run()) Debug::LogError("Settings store: cannot delete \"" + std::string(key) + "\"");
  remove_.Reset();
}

void SettingsStore::DeleteAll() {
  if (readOnly_) return;
  removeAll_.Reset();
  if (!removeAll_.Run()) Debug::LogError("Settings store: cannot delete all keys");
}

std::vector<std::string> SettingsStore::Keys() {
  std::vector<std::string> out;
  keys_.Reset();
  while (keys_.StepRow()) out.push_back(keys_.ColumnText(0));
  keys_.Reset();
  return out;
}

}  // namespace engine
