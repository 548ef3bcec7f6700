#pragma once

#include <filesystem>
#include <memory>
#include <string>

// Declared here so that headers holding handles need not include SQLite's.
struct sqlite3;
struct sqlite3_stmt;

namespace tr {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// The last error on `db` in words, with the operating system's reason when the error came from
// a system call ("disk I/O error (File too large)"). SQLite does not always keep that reason,
// so callers pass the errno they saw right after the failing call.
std::string sqliteError(sqlite3* db, int osError);

// The operating system's reason that the latest sqliteError() on this thread named, or 0.
int lastSystemError();

// Opens `name` (a file, or a "file:" URI with SQLITE_OPEN_URI) with `flags` (SQLITE_OPEN_*)
// and extended result codes; null with `error` set when SQLite refuses.
SqliteDb openSqlite(const std::string& name, int flags, std::string& error);

// Compiles one statement; null with `error` set when SQLite refuses.
SqliteStatement prepareSqlite(sqlite3* db, const char* sql, unsigned flags, std::string& error);

// Runs `statement` once to completion and makes it ready for the next run; false with `error`
// set when it fails. Rows it returns are skipped.
bool runSqlite(sqlite3* db, sqlite3_stmt* statement, std::string& error);

// Runs a statement without parameters, for pragmas and transaction control.
bool executeSqlite(sqlite3* db, const char* sql, std::string& error);

}  // namespace tr
