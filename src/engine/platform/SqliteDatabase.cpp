/*
 * Wraps the SQLite C API so that destructors release the handles and failures come back as return
 * values. Opening yields a database or nullptr, and its Prepare yields statements that own their
 * compiled form. A statement is used in the order Reset, Bind, then either Run or StepRow with
 * column reads. A failed bind or step sets failed_, which blocks further steps until Reset; a
 * statement that did not compile ignores binds and yields no rows.
 */
#include "engine/platform/SqliteDatabase.h"

#include <cstdio>

#include <sqlite3.h>

namespace engine {

SqliteStatement::~SqliteStatement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& o) noexcept
    : db_(o.db_), stmt_(o.stmt_), failed_(o.failed_) {
  // The source becomes invalid, so its destructor does not finalize the statement a second time.
  o.stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& o) noexcept {
  if (this != &o) {
    // The old statement is released first, as when SettingsStore prepares its members again after
    // replacing its table.
    if (stmt_) sqlite3_finalize(stmt_);
    db_ = o.db_;
    stmt_ = o.stmt_;
    failed_ = o.failed_;
    o.stmt_ = nullptr;
  }
  return *this;
}

void SqliteStatement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bound values, so they are cleared separately; a parameter not bound
  // again is then NULL.
  sqlite3_clear_bindings(stmt_);
  failed_ = false;
}

void SqliteStatement::Bind(int index, int64_t value) {
  if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
}

void SqliteStatement::Bind(int index, double value) {
  if (stmt_ && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) failed_ = true;
}

void SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before the
  // statement runs.
  if (stmt_ && sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8) != SQLITE_OK)
    failed_ = true;
}

bool SqliteStatement::StepRow() {
  if (!stmt_ || failed_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) failed_ = true;
  return false;
}

bool SqliteStatement::Run() {
  if (!stmt_ || failed_) return false;
  int rc;
  while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
  }
  bool ok = rc == SQLITE_DONE;
  // Rewinding ends the statement's use of the database at once. The bindings stay until Reset.
  sqlite3_reset(stmt_);
  return ok;
}

// Ask for the type before ColumnText: reading a number as text converts it in place, and the type
// is then no longer reliable.
SqliteStatement::Type SqliteStatement::ColumnType(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
      return Type::Integer;
    case SQLITE_FLOAT:
      return Type::Real;
    case SQLITE_TEXT:
      return Type::Text;
    case SQLITE_BLOB:
      return Type::Blob;
    default:
      return Type::Null;
  }
}

int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::ColumnReal(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
  const unsigned char* p = sqlite3_column_text(stmt_, column);
  // The length is taken after the text call, so it counts the UTF-8 bytes of the converted value,
  // and zero bytes inside the text survive.
  int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file,
                                                     std::string* error) {
  sqlite3* db = nullptr;
  std::string name = file.empty() ? std::string(":memory:") : file.string();
  int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // SQLite usually hands out a connection even when opening fails, so it is closed here, after
    // its message was copied. Closing a null one does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  // From here the object owns the connection, and the early returns below close it.
  std::unique_ptr<SqliteDatabase> out(new SqliteDatabase(db, file));
  // WAL keeps every commit durable against a crash of the program without an fsync per
  // write (synchronous=NORMAL); a power cut may lose the last commits, never the file.
  if (!file.empty() && !out->Exec("PRAGMA journal_mode=WAL;")) {
    if (error) *error = out->lastError();
    return nullptr;
  }
  // This setting belongs to the connection, not the file, so it is made at every open.
  if (!out->Exec("PRAGMA synchronous=NORMAL;")) {
    if (error) *error = out->lastError();
    return nullptr;
  }
  return out;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenReadOnly(const std::filesystem::path& file,
                                                             std::string* error) {
  // "immutable": nothing else writes the file while we read it, so no locks or shared-memory
  // file are needed in a folder where none could be made.
  // In a URI, '?' and '#' would end the path and '%' start an escape: a folder named with
  // them must still be that folder.
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      // '#' is 0x23 and becomes "%23": three characters and the terminator fill the buffer.
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteDatabase> out(new SqliteDatabase(db, file));
  // SQLite opens a file without reading its content, so a file that is no database is only noticed
  // by this first query.
  if (out->IntegrityCheck() != "ok") {
    if (error) *error = "the file is damaged";
    return nullptr;
  }
  return out;
}

// With the v2 call, statements still alive keep the connection open until the last one is
// finalized, so they may be destroyed after this object.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

bool SqliteDatabase::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteDatabase::Prepare(const char* sql, std::string* error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db_);
    return {};
  }
  return SqliteStatement(db_, stmt);
}

bool SqliteDatabase::HasTable(std::string_view name) {
  // If this fails to compile, the bind and step below do nothing and the answer is false.
  auto st = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1;");
  st.Bind(1, name);
  return st.StepRow();
}

std::string SqliteDatabase::IntegrityCheck() {
  auto st = Prepare("PRAGMA integrity_check;");
  std::string out;
  while (st.StepRow()) {
    if (!out.empty()) out += "; ";
    out += st.ColumnText(0);
  }
  // A completed check gives at least one row, so no rows means it could not run. The text returned
  // then is not "ok", and OpenReadOnly refuses the file.
  return out.empty() ? std::string("integrity check failed to run: ") + lastError() : out;
}

std::string SqliteDatabase::lastError() const { return sqlite3_errmsg(db_); }

int64_t SqliteDatabase::TotalChanges() const { return sqlite3_total_changes64(db_); }

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) {
  // IMMEDIATE takes the write lock now, so a busy database shows here and not at the first write.
  // When BEGIN fails, open_ stays false, so Commit returns false and the destructor rolls nothing
  // back.
  open_ = db_.Exec("BEGIN IMMEDIATE;");
}

SqliteTransaction::~SqliteTransaction() {
  if (open_) db_.Exec("ROLLBACK;");
}

bool SqliteTransaction::Commit() {
  if (!open_) return false;
  open_ = false;
  return db_.Exec("COMMIT;");
}

}  // namespace engine
