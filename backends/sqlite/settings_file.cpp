#include "backends/sqlite/settings_file.h"

#include <sqlite3.h>
#include <strings.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>

#include "backends/sqlite/file_access.h"

namespace tr {
namespace {

using State = SettingsFileContent::State;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

struct Column {
  const char* name;
  const char* type;
  bool notNull;
  bool primaryKey;
};
// What PRAGMA table_info(settings) reports for the table kCreateTable makes.
constexpr Column kColumns[] = {
    {"key", "TEXT", false, true},
    {"value", "INTEGER", true, false},
};

SettingsFileContent problem(State state, std::string text) {
  SettingsFileContent content;
  content.state = state;
  content.problem = std::move(text);
  return content;
}

// A read that failed says either that the file is bad (to be moved aside) or that it cannot be
// reached just now (to be tried again later); only the first may ever cost the player the file.
SettingsFileContent classifyReadFailure(sqlite3* db, int rc, int osError) {
  // Our queries are fixed, so a plain error comes from the file (a schema format SQLite does
  // not know), and waiting will not mend it.
  if (rc == SQLITE_ERROR) {
    return problem(State::Unusable, "it is damaged (" + sqliteError(db, osError) + ")");
  }
  if (!meansDamagedFile(rc)) {
    return problem(State::Unreadable, "cannot read it: " + sqliteError(db, osError));
  }
  if ((rc & 0xff) == SQLITE_NOTADB) return problem(State::Unusable, "it is not a SQLite database");
  if (rc == SQLITE_READONLY_ROLLBACK) {
    return problem(State::Unusable, "it holds an unfinished transaction of another program");
  }
  return problem(State::Unusable, "it is damaged (" + sqliteError(db, osError) + ")");
}

SettingsFileContent readFailure(sqlite3* db, int rc, int osError) {
  SettingsFileContent content = classifyReadFailure(db, rc, osError);
  content.code = rc;
  return content;
}

// Runs `sql`, handing each row to `onRow`; SQLITE_DONE when every row was read, else the
// error with the errno seen right after it.
template <typename OnRow>
int queryRows(sqlite3* db, const char* sql, int& osError, OnRow onRow) {
  sqlite3_stmt* raw = nullptr;
  errno = 0;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
  }
  osError = errno;
  return rc;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::string()
                         : std::string(text, sqlite3_column_bytes(statement, column));
}

bool columnMatches(sqlite3_stmt* row, const Column& expected) {
  return columnText(row, 1) == expected.name &&
         strcasecmp(columnText(row, 2).c_str(), expected.type) == 0 &&
         (sqlite3_column_int(row, 3) != 0) == expected.notNull &&
         (sqlite3_column_int(row, 5) != 0) == expected.primaryKey;
}

// Keys go into messages only when they cannot garble the line they are printed on.
std::string describeKey(const std::string& key) {
  constexpr size_t kLongest = 64;
  bool plain = !key.empty() && key.size() <= kLongest;
  for (char c : key) plain = plain && c >= 0x20 && c < 0x7f;
  if (plain) return "\"" + key + "\"";
  return "with a key of " + std::to_string(key.size()) + " bytes that is not plain text";
}

void readEntry(sqlite3_stmt* row, SettingsFileContent& content) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
    content.skipped.push_back("an entry whose key is not text");
    return;
  }
  std::string key = columnText(row, 0);
  sqlite3_int64 value = sqlite3_column_int64(row, 1);
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER ||
      value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    content.skipped.push_back("the entry " + describeKey(key) +
                              ", whose value is not a 32-bit integer");
    return;
  }
  content.values.emplace(std::move(key), static_cast<int32_t>(value));
}

// Reading a database in write-ahead-log mode makes its -wal and -shm files, with the main file's
// permissions. Where that cannot work (a read-only directory) or would leave them read-only for
// good (a read-only file), and no log holds anything yet, nobody can be writing the file: it is
// read as immutable, which needs neither.
std::string readingName(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path wal = file;
  wal += "-wal";
  std::uintmax_t logSize = std::filesystem::file_size(wal, ec);
  bool logHoldsSomething = !ec && logSize > 0;
  bool immutable = !logHoldsSomething && (!mayWrite(file) || !mayWrite(file.parent_path()));
  // Every byte outside the unreserved set is escaped, so no path can add URI parameters.
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      uri += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return immutable ? uri + "?immutable=1" : uri;
}

// The file format write version of a SQLite database's header (1 for a rollback journal, 2
// for a write-ahead log), or 0 when the file does not start with a SQLite header.
int writeVersion(const std::filesystem::path& file) {
  constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero, 16 bytes
  constexpr size_t kWriteVersionAt = 18;
  char header[kWriteVersionAt + 1] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(header, sizeof header)) return 0;
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return 0;
  return static_cast<unsigned char>(header[kWriteVersionAt]);
}
constexpr int kNewestWriteVersion = 2;

// The header of a SQLite file carries its application id at byte 68, most significant first.
bool headerSaysOurs(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[100];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return false;
  const uint32_t id = uint32_t{header[68]} << 24 | uint32_t{header[69]} << 16 |
                      uint32_t{header[70]} << 8 | uint32_t{header[71]};
  return id == static_cast<uint32_t>(kSettingsApplicationId);
}

// A connection that may write plays a hot rollback journal back into the file, or passes
// over and removes one that does not belong to it, as SQLite does for any database it opens.
bool letSqliteRollBack(const std::filesystem::path& file, int busyMs) {
  std::string error;
  SqliteDb db = openSqlite(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, error);
  if (!db) return false;
  sqlite3_busy_timeout(db.get(), busyMs);
  int osError = 0;
  return queryRows(db.get(), "PRAGMA application_id", osError, [](sqlite3_stmt*) {}) == SQLITE_DONE;
}

// How a read reaches a database in write-ahead-log mode: through its -shm index, shared with
// any other process, or with the index in this connection's memory, which needs no -shm file
// but a connection that may write and the file to itself while it reads.
enum class WalIndex { Shared, InMemory };

SettingsFileContent readOnce(const std::filesystem::path& file, int busyMs, WalIndex index,
                             int& firstCode) {
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (ec) return problem(State::Unreadable, "cannot look at it: " + ec.message());
  if (status.type() != std::filesystem::file_type::regular) {
    return problem(State::Unreadable, "it is not a regular file");
  }

  // SQLite opens a file whose header asks for a newer writer for reading only: saving would
  // fail at every frame for as long as the game runs.
  if (const int version = writeVersion(file); version > kNewestWriteVersion) {
    return problem(State::Unusable,
                   "only a newer SQLite can write it (its header says file format " +
                       std::to_string(version) + ")");
  }

  // Read-only where it can be, and no checkpoint on close: another program's write-ahead log
  // must stay unmerged.
  std::string error;
  const int access = index == WalIndex::Shared ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  SqliteDb db =
      openSqlite(readingName(file), access | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, error);
  if (!db) return problem(State::Unreadable, "cannot open it: " + error);
  sqlite3_busy_timeout(db.get(), busyMs);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Set before the first read, this keeps the write-ahead log's index off the disk.
  if (index == WalIndex::InMemory &&
      !executeSqlite(db.get(), "PRAGMA locking_mode=EXCLUSIVE", error)) {
    return problem(State::Unreadable, "cannot read it: " + error);
  }

  int osError = 0;
  sqlite3_int64 applicationId = 0;
  sqlite3_int64 objects = 0;
  int rc = queryRows(db.get(), "PRAGMA application_id", osError,
                     [&](sqlite3_stmt* row) { applicationId = sqlite3_column_int64(row, 0); });
  if (rc == SQLITE_DONE) {
    rc = queryRows(db.get(), "SELECT count(*) FROM sqlite_master", osError,
                   [&](sqlite3_stmt* row) { objects = sqlite3_column_int64(row, 0); });
  }
  if (rc != SQLITE_DONE) {
    firstCode = rc;
    return readFailure(db.get(), rc, osError);
  }
  // An empty database is only taken over once it is known whole: a damaged header can make
  // a file read as empty and fail only when it is written.
  std::string verdict;
  const auto checkIntegrity = [&] {
    return queryRows(db.get(), "PRAGMA integrity_check", osError, [&](sqlite3_stmt* row) {
      if (verdict.empty()) verdict = columnText(row, 0);
    });
  };
  if (applicationId == 0 && objects == 0) {
    rc = checkIntegrity();
    if (rc != SQLITE_DONE) return readFailure(db.get(), rc, osError);
    if (verdict != "ok") return problem(State::Unusable, "it is damaged (" + verdict + ")");
    return problem(State::Empty, "");
  }
  if (applicationId != kSettingsApplicationId) {
    return problem(State::Unusable, applicationId == 0
                                        ? "it is another program's database (it lacks our mark)"
                                        : "it is another program's database (application id " +
                                              std::to_string(applicationId) + ")");
  }

  rc = checkIntegrity();
  if (rc != SQLITE_DONE) return readFailure(db.get(), rc, osError);
  if (verdict != "ok") return problem(State::Unusable, "it is damaged (" + verdict + ")");

  sqlite3_int64 tables = 0;
  size_t columns = 0;
  bool shapeMatches = true;
  rc = queryRows(db.get(),
                 "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='settings'",
                 osError, [&](sqlite3_stmt* row) { tables = sqlite3_column_int64(row, 0); });
  if (rc == SQLITE_DONE) {
    rc = queryRows(db.get(), "PRAGMA table_info(settings)", osError, [&](sqlite3_stmt* row) {
      shapeMatches =
          shapeMatches && columns < std::size(kColumns) && columnMatches(row, kColumns[columns]);
      ++columns;
    });
  }
  if (rc != SQLITE_DONE) return readFailure(db.get(), rc, osError);
  if (tables != 1) return problem(State::Unusable, "it has no settings table");
  if (!shapeMatches || columns != std::size(kColumns)) {
    return problem(State::Unusable, "its settings table has the wrong columns");
  }

  SettingsFileContent content;
  rc = queryRows(db.get(), "SELECT key, value FROM settings", osError,
                 [&](sqlite3_stmt* row) { readEntry(row, content); });
  if (rc != SQLITE_DONE) return readFailure(db.get(), rc, osError);
  content.state = State::Ours;
  return content;
}

}  // namespace

SettingsFileContent readSettingsFile(const std::filesystem::path& file, int busyMs) {
  int firstCode = SQLITE_OK;
  SettingsFileContent content = readOnce(file, busyMs, WalIndex::Shared, firstCode);
  // A read-only connection cannot use a rollback journal. Beside a file of ours it is no
  // damage: SQLite is left to deal with it and the file is read again; another program's
  // file stays exactly as it is, journal and all.
  if (firstCode == SQLITE_READONLY_ROLLBACK && headerSaysOurs(file) &&
      letSqliteRollBack(file, busyMs)) {
    content = readOnce(file, busyMs, WalIndex::Shared, firstCode);
  }
  // A full disk refuses the -shm index a shared read makes. Our own file may be read with the
  // index in memory instead: the saved game stays in view even while nothing can be written.
  const int kind = content.code & 0xff;
  const bool outOfRoom = kind == SQLITE_IOERR || kind == SQLITE_CANTOPEN || kind == SQLITE_FULL;
  if (content.state == State::Unreadable && outOfRoom &&
      writeVersion(file) == kNewestWriteVersion && headerSaysOurs(file)) {
    content = readOnce(file, busyMs, WalIndex::InMemory, firstCode);
  }
  return content;
}

bool markAsSettingsFile(sqlite3* db, std::string& error) {
  const std::string mark = "PRAGMA application_id=" + std::to_string(kSettingsApplicationId);
  if (!executeSqlite(db, "BEGIN IMMEDIATE", error)) return false;
  if (executeSqlite(db, mark.c_str(), error) && executeSqlite(db, kCreateTable, error) &&
      executeSqlite(db, "COMMIT", error)) {
    return true;
  }
  std::string ignored;
  if (sqlite3_get_autocommit(db) == 0) executeSqlite(db, "ROLLBACK", ignored);
  return false;
}

bool useWriteAheadLog(sqlite3* db, std::string& error) {
  std::string mode;
  int osError = 0;
  int rc = queryRows(db, "PRAGMA journal_mode=WAL", osError,
                     [&](sqlite3_stmt* row) { mode = columnText(row, 0); });
  if (rc != SQLITE_DONE) {
    error = sqliteError(db, osError);
    return false;
  }
  if (mode != "wal") {
    error = "cannot switch it to write-ahead logging (the journal mode stays " + mode + ")";
    return false;
  }
  return executeSqlite(db, "PRAGMA synchronous=NORMAL", error);
}

bool meansDamagedFile(int code) {
  // A hot rollback journal is another program's: ours are only ever in write-ahead-log mode.
  return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT ||
         code == SQLITE_READONLY_ROLLBACK;
}

}  // namespace tr
