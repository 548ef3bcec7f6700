#include "backends/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <exception>
#include <system_error>

#include "backends/sqlite/file_access.h"
#include "backends/sqlite/set_aside.h"
#include "backends/sqlite/settings_file.h"

namespace tr {
namespace {

// Indexed by SqliteStore::Statement.
constexpr const char* kStatementSql[] = {
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    ("INSERT INTO settings(key, value) VALUES(?1, ?2) "
     "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
    "DELETE FROM settings",
};

// Long enough to wait out another process's commit when the game starts; a frame never waits.
constexpr int kStartBusyMs = 1000;
constexpr int kFrameBusyMs = 0;
// The last save at exit may wait out a commit of another process, but not keep a closing game
// open for long.
constexpr int kExitBusyMs = 2000;

// Retries after a failure come this far apart at first, twice as far after each further
// failure, up to the longest: a lock held for minutes costs a handful of attempts, and a
// freed disk is used again within seconds.
constexpr std::chrono::milliseconds kFirstRetry{250};
constexpr std::chrono::milliseconds kLongestRetry{8000};

// Memory running out is the one thing left that throws here; play must go on even then.
template <typename F>
void guarded(Log& log, F&& action) noexcept {
  try {
    action();
  } catch (const std::exception& e) {
    try {
      log.message(std::string("settings store: ") + e.what());
    } catch (...) {
    }
  } catch (...) {
  }
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file, Log& log, Clock clock)
    : log_(log), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
  guarded(log, [&] {
    std::error_code ec;
    // Absolute, so SQLite can never read the name as a "file:" URI.
    file_ = file.empty() ? file : std::filesystem::absolute(file, ec);
    if (ec) file_ = file;
    std::string error;
    if (!open(kStartBusyMs, error)) writingFailed(error);
  });
}

SqliteStore::~SqliteStore() {
  // The last chance to save, whatever the spacing of retries says.
  if (hasPendingChanges()) {
    guarded(log_, [&] {
      if (attempt(kExitBusyMs)) return;
      log_.message("the last changes could not be saved to " + file_.string() +
                   " before the game closed (" + lastError_ + "); they are lost");
    });
  }
  close();
}

int32_t SqliteStore::getInt(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second.value;
}

std::vector<std::string> SqliteStore::keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, entry] : values_) keys.push_back(key);
  return keys;
}

void SqliteStore::setInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second.value == value) return;
    it->second.value = value;
    markDirty(it->second);
    return;
  }
  guarded(log_, [&] {
    values_.emplace(std::string(key), Entry{value, true});
    ++dirtyCount_;
  });
}

void SqliteStore::deleteAll() {
  // Once loaded, an empty cache means an empty file; before that the file may hold anything.
  if (values_.empty() && loaded_) return;
  values_.clear();
  dirtyCount_ = 0;
  clearPending_ = true;
}

void SqliteStore::commit() {
  if (!hasPendingChanges()) return;
  guarded(log_, [&] {
    if (failing_ && clock_() < nextAttempt_) return;
    attempt(kFrameBusyMs);
  });
}

bool SqliteStore::attempt(int busyMs) {
  std::string error;
  failureCode_ = 0;
  failureErrno_ = 0;
  const bool opened = db_ != nullptr || open(busyMs, error);
  if (opened) sqlite3_busy_timeout(db_.get(), busyMs);
  if (opened && writeChanges(error)) {
    for (auto& [key, entry] : values_) entry.dirty = false;
    dirtyCount_ = 0;
    clearPending_ = false;
    ++stats_.commits;
    retryDelay_ = {};
    problem_ = SaveProblem::None;
    if (failing_) {
      failing_ = false;
      log_.message("the settings are being saved to " + file_.string() + " again");
    }
    return true;
  }
  ++stats_.failedCommits;
  if (db_ != nullptr) explainPermissions(error);
  // A fresh connection next time: one opened on a read-only file stays read-only for good.
  close();
  writingFailed(error);
  return false;
}

bool SqliteStore::open(int busyMs, std::string& error) {
  if (file_.empty()) {
    error = "there is no place for it (neither XDG_DATA_HOME nor HOME is an absolute directory)";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) {
    error = "cannot make the directory " + file_.parent_path().string() + ": " + ec.message();
    failureErrno_ = ec.value();
    return false;
  }
  if (!loaded_ && !load(busyMs, error)) return false;
  if (openForWriting(error)) return true;
  explainPermissions(error);
  return false;
}

// SQLite says "unable to open database file"; the player needs to hear which permission is missing.
void SqliteStore::explainPermissions(std::string& error) const {
  if (std::string why = whyNotWritable(file_); !why.empty()) error += "; " + why;
}

bool SqliteStore::load(int busyMs, std::string& error) {
  SettingsFileContent content = readSettingsFile(file_, busyMs);
  using State = SettingsFileContent::State;
  switch (content.state) {
    case State::Unreadable:
      error = content.problem;
      failureCode_ = content.code;
      return false;
    case State::Unusable: {
      SetAsideResult aside = setAside(file_, std::time(nullptr));
      if (!aside.moved) {
        error = content.problem + ", and it cannot be moved aside: " + aside.error;
        return false;
      }
      log_.message(file_.string() + " cannot be used for the settings: " + content.problem +
                   ". It was kept as " + aside.movedTo.string() + " and a new file is started.");
      needsMark_ = true;
      break;
    }
    case State::Missing:
    case State::Empty:
      needsMark_ = true;
      break;
    case State::Ours:
      for (const std::string& skipped : content.skipped) {
        log_.message(file_.string() + ": ignored " + skipped);
      }
      break;
  }
  adopt(content);
  loaded_ = true;
  return true;
}

// The file's entries join the cache without undoing anything the game set meanwhile (the
// first load can come late, when the file could not be read at start).
void SqliteStore::adopt(const SettingsFileContent& content) {
  if (clearPending_) return;  // the file is to be emptied anyway
  for (auto& [key, entry] : values_) {
    if (!entry.dirty && !content.values.contains(key)) markDirty(entry);
  }
  for (const auto& [key, value] : content.values) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(key, Entry{value, false});
    } else if (!it->second.dirty) {
      it->second.value = value;
    }
  }
}

bool SqliteStore::openForWriting(std::string& error) {
  SqliteDb db = openSqlite(file_.string(),
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, error);
  if (db == nullptr) {
    failureErrno_ = lastSystemError();
    return false;
  }
  std::array<SqliteStatement, kStatementCount> statements;
  if (!prepareForWriting(db.get(), statements, error)) {
    noteFailure(db.get());
    // A file damaged since it was read is looked at afresh, and moved aside, at the next try.
    if (meansDamagedFile(sqlite3_extended_errcode(db.get()))) loaded_ = false;
    return false;
  }
  needsMark_ = false;
  db_ = std::move(db);
  statements_ = std::move(statements);
  return true;
}

bool SqliteStore::prepareForWriting(sqlite3* db,
                                    std::array<SqliteStatement, kStatementCount>& statements,
                                    std::string& error) {
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = "the file is read-only";
    return false;
  }
  // A frame never waits for another process: a lock makes this commit fail and the next retry.
  sqlite3_busy_timeout(db, 0);
  if (!useWriteAheadLog(db, error)) return false;
  if (needsMark_ && !markAsSettingsFile(db, error)) return false;
  for (size_t i = 0; i < statements.size(); ++i) {
    statements[i] = prepareSqlite(db, kStatementSql[i], SQLITE_PREPARE_PERSISTENT, error);
    if (statements[i] == nullptr) return false;
  }
  return true;
}

bool SqliteStore::writeChanges(std::string& error) {
  sqlite3* db = db_.get();
  bool ok = runSqlite(db, statements_[kBegin].get(), error) &&
            (!clearPending_ || runSqlite(db, statements_[kClearAll].get(), error));
  sqlite3_stmt* upsert = statements_[kUpsert].get();
  for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
    if (!it->second.dirty) continue;
    // Keys and values reach SQL only as bound parameters.
    sqlite3_bind_text64(upsert, 1, it->first.data(), it->first.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert, 2, it->second.value);
    ok = runSqlite(db, upsert, error);
  }
  ok = ok && runSqlite(db, statements_[kCommit].get(), error);
  if (!ok) noteFailure(db);
  // A file damaged under the running game is looked at afresh, and moved aside, at the next try.
  if (!ok && meansDamagedFile(sqlite3_extended_errcode(db))) loaded_ = false;
  if (!ok && sqlite3_get_autocommit(db) == 0) {
    std::string ignored;
    runSqlite(db, statements_[kRollback].get(), ignored);
  }
  return ok;
}

void SqliteStore::close() {
  for (SqliteStatement& statement : statements_) statement.reset();
  db_.reset();
}

void SqliteStore::markDirty(Entry& entry) {
  if (entry.dirty) return;
  entry.dirty = true;
  ++dirtyCount_;
}

void SqliteStore::noteFailure(sqlite3* db) {
  failureCode_ = sqlite3_extended_errcode(db);
  failureErrno_ = sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : lastSystemError();
}

SaveProblem SqliteStore::causeOfFailure() const {
  // Something other than a folder stands where the file or its folder belongs.
  if (file_.empty() || failureErrno_ == ENOTDIR || failureErrno_ == EISDIR) {
    return SaveProblem::Unknown;
  }
  if (!whyNotWritable(file_).empty()) return SaveProblem::ReadOnly;
  const int kind = failureCode_ & 0xff;
  if (kind == SQLITE_BUSY || kind == SQLITE_LOCKED) return SaveProblem::OpenElsewhere;
  if (kind == SQLITE_READONLY || failureErrno_ == EROFS || failureErrno_ == EACCES ||
      failureErrno_ == EPERM) {
    return SaveProblem::ReadOnly;
  }
  // A file size limit stops a write the way a full disk does.
  if (kind == SQLITE_FULL || failureErrno_ == ENOSPC || failureErrno_ == EDQUOT ||
      failureErrno_ == EFBIG) {
    return SaveProblem::DiskFull;
  }
  return SaveProblem::Unknown;
}

void SqliteStore::writingFailed(const std::string& error) {
  problem_ = causeOfFailure();
  lastError_ = error;
  retryDelay_ = retryDelay_ == std::chrono::steady_clock::duration{}
                    ? std::chrono::steady_clock::duration(kFirstRetry)
                    : std::min<std::chrono::steady_clock::duration>(2 * retryDelay_, kLongestRetry);
  nextAttempt_ = clock_() + retryDelay_;
  if (failing_) return;
  failing_ = true;
  std::string where = file_.empty() ? std::string() : " to " + file_.string();
  log_.message("cannot save the settings" + where + ": " + error +
               "; play goes on, and saving is retried now and then");
}

}  // namespace tr
