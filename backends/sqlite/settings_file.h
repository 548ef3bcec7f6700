#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "backends/sqlite/sqlite_handle.h"

namespace tr {

// The settings file's format: a SQLite database carrying this application id in its header and
// one table settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL). The id tells our file apart
// from any other program's database that happens to sit at the same path.
inline constexpr int32_t kSettingsApplicationId = 0x33524D53;  // "3RMS"

struct SettingsFileContent {
  enum class State {
    Missing,     // no file: a new one is to be made
    Empty,       // a database without any table, ours to mark (a crash before the first commit)
    Ours,        // a settings file in good order; `values` holds its entries
    Unusable,    // damaged, or another program's: to be moved aside; `problem` says why
    Unreadable,  // cannot be read now (permissions, a lock, an I/O error); `problem` says why
  };
  State state = State::Missing;
  std::string problem;
  // The SQLite result code of a failed read (SQLITE_BUSY for another process's lock), or 0.
  int code = 0;
  std::map<std::string, int32_t, std::less<>> values;
  // Entries of an otherwise sound file that are not a text key with a 32-bit value, in words.
  std::vector<std::string> skipped;
};

// Looks at the file without changing it, its journal or its write-ahead log, so a file that
// turns out to be foreign or damaged can be kept byte for byte. The one exception is a
// rollback journal beside a file that carries our mark: SQLite rolls it back (or drops it
// when it does not belong to the file) and the file is read afresh, not set aside. A lock held by
// another process is waited out for up to `busyMs` milliseconds, then the file is Unreadable.
// A file of ours in write-ahead-log mode is read even where its -shm index cannot be made (a
// full disk): the index is then kept in memory, which needs the file to ourselves meanwhile.
SettingsFileContent readSettingsFile(const std::filesystem::path& file, int busyMs);

// Gives a new or empty database our application id and table, in one transaction.
bool markAsSettingsFile(sqlite3* db, std::string& error);

// Puts the database in write-ahead-log mode (a commit appends to the log; a killed process
// loses only what it had not committed) with syncs at checkpoints only, for this connection.
bool useWriteAheadLog(sqlite3* db, std::string& error);

// Whether an SQLite result code says the file itself is bad, rather than out of reach for now.
bool meansDamagedFile(int code);

}  // namespace tr
