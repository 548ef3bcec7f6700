/*
 * Wraps SQLite's C calls so that handles free themselves and failures come back as text. Opening,
 * preparing and running each clear errno before calling SQLite and pass the value left afterwards
 * to the error formatter, which also keeps the system code it settled on, per thread, for a later
 * query.
 */
#include "backends/sqlite/sqlite_handle.h"

#include <sqlite3.h>

#include <cerrno>
#include <system_error>

namespace tr {

void SqliteCloser::operator()(sqlite3* db) const {
  // The v2 close tolerates statements not yet finalized: the connection is then freed with the
  // last of them.
  sqlite3_close_v2(db);
}
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

namespace {
thread_local int latestSystemError = 0;
}  // namespace

int lastSystemError() {
  return latestSystemError;
}

std::string sqliteError(sqlite3* db, int osError) {
  latestSystemError = 0;
  if (db == nullptr) return "out of memory";
  std::string text = sqlite3_errmsg(db);
  // The errno seen after the call is about this error only when a write failed: opening tries
  // several ways and leaves the errno of the last.
  int primary = sqlite3_extended_errcode(db) & 0xff;
  // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, gives 10, which is SQLITE_IOERR.
  bool writeFailed = primary == SQLITE_IOERR || primary == SQLITE_FULL;
  int code = sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : writeFailed ? osError : 0;
  latestSystemError = code;
  if (code != 0) {
    text += " (" + std::generic_category().message(code) + ")";
  }
  return text;
}

SqliteDb openSqlite(const std::string& name, int flags, std::string& error) {
  sqlite3* raw = nullptr;
  errno = 0;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  int osError = errno;
  // Owned before the result is checked, since a failed open usually still yields a handle that
  // holds the message and must be closed.
  SqliteDb db(raw);
  if (rc != SQLITE_OK) {
    error = sqliteError(raw, osError);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  return db;
}

SqliteStatement prepareSqlite(sqlite3* db, const char* sql, unsigned flags, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  errno = 0;
  if (sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr) != SQLITE_OK) {
    error = sqliteError(db, errno);
    sqlite3_finalize(raw);
    return nullptr;
  }
  return SqliteStatement(raw);
}

bool runSqlite(sqlite3* db, sqlite3_stmt* statement, std::string& error) {
  errno = 0;
  int rc = sqlite3_step(statement);
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = sqliteError(db, errno);
  sqlite3_reset(statement);
  // Reset keeps bindings, so they are cleared to leave no pointer to text bound with
  // SQLITE_STATIC.
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool executeSqlite(sqlite3* db, const char* sql, std::string& error) {
  SqliteStatement statement = prepareSqlite(db, sql, 0, error);
  return statement != nullptr && runSqlite(db, statement.get(), error);
}

}  // namespace tr
