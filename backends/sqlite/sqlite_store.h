#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backends/sqlite/sqlite_handle.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace tr {

struct SettingsFileContent;

// The settings kept in a SQLite file (see settings_file.h for its format). Every key lives in a
// cache loaded when the store opens, so reads never wait on the disk; commit() writes only what
// changed since the last successful commit, in one transaction, through a write-ahead log, so
// a killed process loses at most the frame in progress.
//
// Nothing here stops play. A damaged or foreign file is moved aside and reported, never
// overwritten. When writing fails (no such directory, no permission, a full disk, a lock held
// by another process) the store says so once through the log, goes on from its cache, and
// later commit() calls try again, spaced out further after each failure (from a quarter of a
// second up to 8 s), until everything in the cache has reached the file. saveProblem() tells
// the player's side why, until a commit succeeds. Only the first read, when the store opens,
// and the last save, when it closes, wait for another process's lock; no frame ever does.
// Main thread only.
class SqliteStore final : public PersistentStore {
 public:
  // The time the retries are spaced by; tests give their own.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // `file` is normally settingsFile() of settings_location.h; missing directories are made.
  // An empty `clock` is the steady clock.
  SqliteStore(const std::filesystem::path& file, Log& log, Clock clock = {});
  // Makes a last attempt to save what is pending, waiting a moment for another process's
  // lock, and says so when even that fails.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t getInt(std::string_view key, int32_t fallback) const override;
  void setInt(std::string_view key, int32_t value) override;
  void deleteAll() override;
  void commit() override;
  bool hasPendingChanges() const override { return clearPending_ || dirtyCount_ > 0; }
  CommitStats stats() const override { return stats_; }
  std::vector<std::string> keys() const override;
  SaveProblem saveProblem() const override { return problem_; }

  const std::filesystem::path& file() const { return file_; }
  // Why the latest attempt to save failed, in words; empty when none has.
  const std::string& lastError() const { return lastError_; }

 private:
  struct Entry {
    int32_t value;
    bool dirty;  // not yet in the file
  };
  enum Statement { kBegin, kCommit, kRollback, kUpsert, kClearAll, kStatementCount };

  bool open(int busyMs, std::string& error);
  bool load(int busyMs, std::string& error);
  bool attempt(int busyMs);
  bool openForWriting(std::string& error);
  bool prepareForWriting(sqlite3* db, std::array<SqliteStatement, kStatementCount>& statements,
                         std::string& error);
  void adopt(const SettingsFileContent& content);
  bool writeChanges(std::string& error);
  void explainPermissions(std::string& error) const;
  void close();
  void markDirty(Entry& entry);
  void writingFailed(const std::string& error);
  void noteFailure(sqlite3* db);
  SaveProblem causeOfFailure() const;

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, Entry, std::less<>> values_;
  size_t dirtyCount_ = 0;
  bool clearPending_ = false;  // a deleteAll() the file has not seen
  bool loaded_ = false;        // the file's entries are in the cache
  bool needsMark_ = false;     // the file is to be made or is an empty database
  bool failing_ = false;       // a write failure has been reported and not yet cleared
  CommitStats stats_;
  SaveProblem problem_ = SaveProblem::None;
  // What the latest failure came from: an SQLite result code and the system's errno, or 0.
  int failureCode_ = 0;
  int failureErrno_ = 0;
  std::string lastError_;  // the latest failure in words
  Clock clock_;
  std::chrono::steady_clock::time_point nextAttempt_{};  // while failing_: no try before this
  std::chrono::steady_clock::duration retryDelay_{};     // the wait after the latest failure
  SqliteDb db_;
  std::array<SqliteStatement, kStatementCount> statements_;  // prepared once per connection
};

}  // namespace tr
