#pragma once
// A thin RAII layer over one SQLite connection and its prepared statements. Every value goes
// in through a bound parameter: keys and texts are data, never SQL.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& o) noexcept;
  SqliteStatement& operator=(SqliteStatement&& o) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool valid() const { return stmt_ != nullptr; }
  // Clears the bindings and rewinds, ready for the next use.
  void Reset();
  void Bind(int index, int64_t value);
  void Bind(int index, double value);
  void Bind(int index, std::string_view text);
  // One step: true while a row is available (SQLITE_ROW); false when done or on error.
  bool StepRow();
  // Runs the statement to completion; false (and lastError set on the database) on failure.
  bool Run();

  enum class Type { Null, Integer, Real, Text, Blob };
  Type ColumnType(int column) const;
  int64_t ColumnInt(int column) const;
  double ColumnReal(int column) const;
  std::string ColumnText(int column) const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

class SqliteDatabase {
 public:
  // Opens (creating) the database file in WAL mode; an empty path opens a private in-memory
  // database. Returns nullptr and fills `error` when the file cannot be opened.
  static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file,
                                              std::string* error);
  // Opens an existing database file for reading only, without touching the folder (no
  // journal files are made), as on a read-only folder. nullptr and `error` when it cannot.
  static std::unique_ptr<SqliteDatabase> OpenReadOnly(const std::filesystem::path& file,
                                                      std::string* error);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs fixed SQL text (schema, pragmas, transactions). Never pass data through here.
  bool Exec(const char* sql);
  // An invalid statement when the SQL does not fit the database (a table of another form);
  // `error` then says why (SQLite's message, read before anything else can replace it).
  SqliteStatement Prepare(const char* sql, std::string* error = nullptr);
  // Whether the database holds a table of that name.
  bool HasTable(std::string_view name);
  // "ok" when the file is sound; otherwise SQLite's list of problems.
  std::string IntegrityCheck();
  std::string lastError() const;
  // Rows written since the connection opened: a change means there is something new to keep
  // (the browser build writes the player folder back to the page's storage then).
  int64_t TotalChanges() const;
  const std::filesystem::path& file() const { return file_; }
  sqlite3* handle() { return db_; }

 private:
  SqliteDatabase(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  sqlite3* db_;
  std::filesystem::path file_;
};

// Runs a group of writes as one transaction; rolls back unless Commit() was called.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  ~SqliteTransaction();
  bool Commit();

 private:
  SqliteDatabase& db_;
  bool open_ = false;
};

}  // namespace engine
