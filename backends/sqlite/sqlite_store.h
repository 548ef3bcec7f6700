#pragma once

#include <array>
#include <filesystem>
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
// every later commit() tries again until everything in the cache has reached the file.
// Main thread only.
class SqliteStore final : public PersistentStore {
 public:
  // `file` is normally settingsFile() of settings_location.h; missing directories are made.
  SqliteStore(const std::filesystem::path& file, Log& log);
  // Makes a last attempt to save what is pending.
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

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Entry {
    int32_t value;
    bool dirty;  // not yet in the file
  };
  enum Statement { kBegin, kCommit, kRollback, kUpsert, kClearAll, kStatementCount };

  bool open(std::string& error);
  bool load(std::string& error);
  bool openForWriting(std::string& error);
  bool prepareForWriting(sqlite3* db, std::array<SqliteStatement, kStatementCount>& statements,
                         std::string& error);
  void adopt(const SettingsFileContent& content);
  bool writeChanges(std::string& error);
  void explainPermissions(std::string& error) const;
  void close();
  void markDirty(Entry& entry);
  void writingFailed(const std::string& error);

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, Entry, std::less<>> values_;
  size_t dirtyCount_ = 0;
  bool clearPending_ = false;  // a deleteAll() the file has not seen
  bool loaded_ = false;        // the file's entries are in the cache
  bool needsMark_ = false;     // the file is to be made or is an empty database
  bool failing_ = false;       // a write failure has been reported and not yet cleared
  CommitStats stats_;
  SqliteDb db_;
  std::array<SqliteStatement, kStatementCount> statements_;  // prepared once per connection
};

}  // namespace tr
