/*
 * Wraps a commit of the real store in two log lines, an announcement before it and a confirmation
 * after it.
 */
#include "backends/headless/commit_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tr {

CommitLog::CommitLog(PersistentStore& store, const std::string& file) : store_(store) {
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
}

CommitLog::~CommitLog() {
  if (fd_ >= 0) ::close(fd_);
}

void CommitLog::commit() {
  if (!store_.hasPendingChanges()) return;
  const uint64_t n = ++attempts_;
  std::string line = "pending " + std::to_string(n);
  for (const std::string& key : store_.keys()) {
    line += ' ' + key + '=' + std::to_string(store_.getInt(key, 0));
  }
  writeLine(line + '\n');
  // commit() returns nothing, so success is read from the store's own count: 4 before and 5 after
  // writes the committed line, 4 and 4 leaves the pending line without one.
  const uint64_t before = store_.stats().commits;
  store_.commit();
  if (store_.stats().commits > before) writeLine("committed " + std::to_string(n) + '\n');
}

void CommitLog::writeLine(const std::string& line) {
  // Without an open file the lines are dropped, yet the store still commits.
  if (fd_ < 0) return;
  // One write per line: a line is in the file whole or not at all.
  ssize_t written;
  do {
    written = ::write(fd_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
}

}  // namespace tr
